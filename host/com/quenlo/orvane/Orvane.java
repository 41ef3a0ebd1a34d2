package com.quenlo.orvane;

/**
 * The host's main activity as the module sees it: class-level calls for the promotion button,
 * the home-screen pop-up and the back-key notice. This host only records them.
 */
public class Orvane {
  private static final Orvane instance = new Orvane();

  public static Orvane getInstance() {
    HostCalls.record("getInstance");
    return instance;
  }

  public static Orvane showMore() {
    HostCalls.record("showMore");
    return instance;
  }

  public static Orvane hideMore() {
    HostCalls.record("hideMore");
    return instance;
  }

  public static Orvane mainScreenTrue() {
    HostCalls.record("mainScreenTrue");
    return instance;
  }

  public static Orvane mainScreenFalse() {
    HostCalls.record("mainScreenFalse");
    return instance;
  }
}
