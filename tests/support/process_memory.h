#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator (g++ ships no header of its interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#endif

// What this process holds in memory, for tests and benchmarks that look for growth.

// The resident set size in bytes; 0 when /proc cannot tell.
inline size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages_total = 0, pages_resident = 0;
  if (!(statm >> pages_total >> pages_resident)) return 0;
  return pages_resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The resident size once the allocator has given back what it can. Under AddressSanitizer
// freed blocks wait in its quarantine (up to 256 MB), so the resident size grows for a
// while without any leak; the quarantine is emptied first.
inline size_t residentBytesPurged() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#endif
  return residentBytes();
}

// The bytes the program has allocated and not freed: under AddressSanitizer its allocator's
// count, otherwise malloc's own, with its large blocks mapped on their own.
inline size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}
