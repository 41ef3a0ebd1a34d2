// Linked into tests that draw through Mesa or open SDL's video: their driver threads and
// unloaded modules break LeakSanitizer's exit check (false reports, or a crash of its
// tracer). Leaks are not checked there; everything else the sanitizers catch still is.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
