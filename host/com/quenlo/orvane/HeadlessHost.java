package com.quenlo.orvane;

import com.quenlo.orvane.engine.OrvaneRenderer;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * A host without a window: loads the module, starts the game and drives it with commands.
 *
 * <p>Usage: HeadlessHost MODULE ASSETS DATA [WIDTHxHEIGHT|later] COMMAND... where a command is
 * one of frames:N, down:X,Y up:X,Y move:X,Y cancel:X,Y tap:X,Y (view pixels), back, pause,
 * resume, surface:W,H, scale:TEXT, adAvailable, videoShown, dump, destroy, paths, and two that
 * use a second thread as a host's interface thread does: other:COMMAND runs one command on it
 * (and waits for it), flood:N sends N touches, back keys and view-scale calls from it while
 * this thread renders N frames, and changes:N renders N frames and prints how many of them the
 * module said changed. It hands the module its folders and starts it at WIDTHxHEIGHT
 * (768x1024 by default) before the commands, unless told "later": then the commands do it
 * (paths, surface:W,H), or call natives before. At the end it ends the game, prints the host
 * calls that arrived and "jvm: alive".
 */
public final class HeadlessHost {
  private HeadlessHost() {}

  private static String assets;
  private static String data;

  public static void main(String[] args) {
    if (args.length < 3) {
      System.err.println("usage: HeadlessHost MODULE ASSETS DATA [WxH] COMMAND...");
      System.exit(2);
    }
    System.load(args[0]);
    assets = args[1];
    data = args[2];
    int first = 3;
    int width = 768;
    int height = 1024;
    boolean later = args.length > 3 && args[3].equals("later");
    if (later) {
      first = 4;
    } else if (args.length > 3 && args[3].matches("\\d+x\\d+")) {
      String[] wh = args[3].split("x");
      width = Integer.parseInt(wh[0]);
      height = Integer.parseInt(wh[1]);
      first = 4;
    }
    if (!later) {
      OrvaneRenderer.nativeSetPaths(assets, data);
      OrvaneRenderer.nativeInit(width, height);
    }
    for (int i = first; i < args.length; i++) {
      run(args[i]);
    }
    OrvaneRenderer.nativeOnDestroy();
    System.out.println("java calls: " + String.join(" ", HostCalls.all()));
    System.out.println("jvm: alive");
  }

  private static void run(String command) {
    if (command.startsWith("other:")) {
      String inner = command.substring("other:".length());
      join(start(() -> run(inner)));
      System.out.println("jvm: other thread sent " + inner);
      return;
    }
    if (command.startsWith("changes:")) {
      changes(Integer.parseInt(command.substring("changes:".length())));
      return;
    }
    if (command.startsWith("flood:")) {
      flood(Integer.parseInt(command.substring("flood:".length())));
      return;
    }
    int colon = command.indexOf(':');
    String name = colon < 0 ? command : command.substring(0, colon);
    String arg = colon < 0 ? "" : command.substring(colon + 1);
    float[] p = numbers(arg);
    switch (name) {
      case "frames":
        for (int n = (int) p[0]; n > 0; n--) OrvaneRenderer.nativeRender();
        break;
      case "down":
        OrvaneRenderer.nativeTouchesBegin(0, p[0], p[1]);
        break;
      case "move":
        OrvaneRenderer.nativeTouchesMove(0, p[0], p[1]);
        break;
      case "up":
        OrvaneRenderer.nativeTouchesEnd(0, p[0], p[1]);
        break;
      case "cancel":
        OrvaneRenderer.nativeTouchesCancel(0, p[0], p[1]);
        break;
      case "tap":
        OrvaneRenderer.nativeTouchesBegin(0, p[0], p[1]);
        OrvaneRenderer.nativeTouchesEnd(0, p[0], p[1]);
        break;
      case "back":
        OrvaneRenderer.nativeKeyBack();
        break;
      case "pause":
        OrvaneRenderer.nativeOnPause();
        break;
      case "resume":
        OrvaneRenderer.nativeOnResume();
        break;
      case "surface":
        OrvaneRenderer.nativeInit((int) p[0], (int) p[1]);
        break;
      case "scale":
        AndroidJNI.ScaleMyView(arg);
        break;
      case "adAvailable":
        AndroidJNI.isAdColonyAdAvailable();
        break;
      case "videoShown":
        AndroidJNI.AdColonyVideoShown();
        break;
      case "dump":
        System.out.println("dump: " + OrvaneRenderer.nativeDump());
        break;
      case "destroy":
        OrvaneRenderer.nativeOnDestroy();
        break;
      case "paths":
        OrvaneRenderer.nativeSetPaths(assets, data);
        break;
      default:
        System.err.println("HeadlessHost: unknown command " + command);
        System.exit(2);
    }
  }

  // Fingers all over the splash and the menu (the play and start signs among them), a back key
  // now and then and a view-scale call: what a host's interface thread sends while its GL
  // thread renders. Events and frames keep within a few of each other, as a finger's do.
  private static void flood(int n) {
    final int[] xs = {398, 100, 600, 384, 575};
    final int[] ys = {847, 200, 900, 512, 722};
    final AtomicInteger rendered = new AtomicInteger();
    final AtomicInteger sent = new AtomicInteger();
    Thread sender =
        start(
            () -> {
              for (int i = 0; i < n; i++) {
                while (i - rendered.get() > 8) Thread.onSpinWait();
                float x = xs[i % xs.length] + i % 7;
                float y = ys[i % ys.length] - i % 5;
                switch (i % 4) {
                  case 0:
                    OrvaneRenderer.nativeTouchesBegin(i % 2, x, y);
                    break;
                  case 1:
                  case 2:
                    OrvaneRenderer.nativeTouchesMove(i % 2, x, y);
                    break;
                  default:
                    OrvaneRenderer.nativeTouchesEnd(i % 2, x, y);
                }
                if (i % 97 == 0) OrvaneRenderer.nativeKeyBack();
                if (i % 1000 == 0) AndroidJNI.ScaleMyView("95");
                sent.incrementAndGet();
              }
            });
    for (int i = 0; i < n; i++) {
      while (i - sent.get() > 8) Thread.onSpinWait();
      OrvaneRenderer.nativeRender();
      rendered.incrementAndGet();
    }
    join(sender);
    System.out.println("jvm: flood of " + n + " sent");
  }

  // What a host that draws on demand asks after each frame.
  private static void changes(int n) {
    int changed = 0;
    for (int i = 0; i < n; i++) {
      OrvaneRenderer.nativeRender();
      if (OrvaneRenderer.nativeFrameChanged()) changed++;
    }
    System.out.println("jvm: " + changed + " of " + n + " frames changed");
  }

  private static Thread start(Runnable body) {
    Thread t = new Thread(body, "host interface");
    t.start();
    return t;
  }

  private static void join(Thread t) {
    try {
      t.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  // "X,Y" or "N" as numbers; the scale command keeps its text as it is.
  private static float[] numbers(String arg) {
    String[] parts = arg.split(",");
    float[] out = new float[2];
    for (int i = 0; i < parts.length && i < 2; i++) {
      try {
        out[i] = Float.parseFloat(parts[i]);
      } catch (NumberFormatException e) {
        out[i] = 0;
      }
    }
    return out;
  }
}
