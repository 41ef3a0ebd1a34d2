package com.quenlo.orvane.engine;

/**
 * The renderer's natives: surface start, frames, touches (view pixels, origin top-left), the
 * back key and the life cycle. nativeInit, nativeRender and nativeDump belong to the GL thread;
 * the others may come from any thread (the interface thread's touches, say): the game handles
 * them on the GL thread at its next frame, in the order they were sent.
 */
public final class OrvaneRenderer {
  private OrvaneRenderer() {}

  /** The package's asset folder and the writable folder; before the first nativeInit. */
  public static native void nativeSetPaths(String assets, String data);

  /** Each time the drawing surface is created, with its size in pixels. */
  public static native void nativeInit(int width, int height);

  public static native void nativeRender();

  /**
   * Whether the frame of the last nativeRender differs from the one before it (true before the
   * first). A host that renders on demand may leave its screen as it is when it does not; a host
   * that never asks is not affected. On the GL thread.
   */
  public static native boolean nativeFrameChanged();

  public static native void nativeTouchesBegin(int id, float x, float y);

  public static native void nativeTouchesMove(int id, float x, float y);

  public static native void nativeTouchesEnd(int id, float x, float y);

  public static native void nativeTouchesCancel(int id, float x, float y);

  public static native void nativeKeyBack();

  public static native void nativeOnPause();

  public static native void nativeOnResume();

  /**
   * The host is going away: the game ends. A later nativeInit (the activity made again in the
   * same process) starts it again as on first launch.
   */
  public static native void nativeOnDestroy();

  /** The visible scene's node tree as JSON. */
  public static native String nativeDump();
}
