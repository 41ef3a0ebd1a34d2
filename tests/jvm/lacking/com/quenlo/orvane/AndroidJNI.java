package com.quenlo.orvane;

/**
 * An older host's native class: it declares no native for the video-shown notice, so the
 * module must bind the others without it.
 */
public final class AndroidJNI {
  private AndroidJNI() {}

  public static native void ScaleMyView(String percent);

  public static native void isAdColonyAdAvailable();

  /** This host has no such notice; a caller only hears so. */
  public static void AdColonyVideoShown() {
    System.out.println("jvm: this host has no video-shown notice");
  }
}
