package com.quenlo.orvane;

/**
 * An older host's main activity: it has no getInstance and no mainScreenFalse, and this host
 * ships no engine activity class at all, so the module's calls to them must be silent no-ops.
 */
public class Orvane {
  private static final Orvane instance = new Orvane();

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
}
