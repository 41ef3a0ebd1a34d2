package com.quenlo.orvane;

import java.util.ArrayList;
import java.util.List;

/** Every call the module makes into this host, in order, so a test can see what arrived. */
public final class HostCalls {
  private static final List<String> calls = new ArrayList<>();

  private HostCalls() {}

  /** Prints "java: <method>" and keeps the name. */
  public static synchronized void record(String method) {
    calls.add(method);
    System.out.println("java: " + method);
  }

  public static synchronized List<String> all() {
    return new ArrayList<>(calls);
  }
}
