package com.quenlo.orvane;

/**
 * The natives through which the host tells the module about the view scale and video ads. From
 * any thread: the game handles them on the GL thread at its next frame.
 */
public final class AndroidJNI {
  private AndroidJNI() {}

  /** The percentage of the screen height the game may use, as text. */
  public static native void ScaleMyView(String percent);

  public static native void isAdColonyAdAvailable();

  public static native void AdColonyVideoShown();
}
