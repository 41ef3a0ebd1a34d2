package com.quenlo.orvane.engine;

import com.quenlo.orvane.HostCalls;

/** The engine's activity base class; the module asks it for full-screen ads. */
public class OrvaneActivity {
  public static void showInterstitialAd() {
    HostCalls.record("showInterstitialAd");
  }
}
