// Mesa's EGL keeps a few driver-lifetime allocations that it never frees; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libLLVM\n";
}
