#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `bytes` so that nobody ever sees less than a whole file: a
// reader, another process writing the same file, a crash or a full disk leaves either the old
// file or the new one. The bytes go to a temporary file of this write's own in the same folder,
// which is synced and then renamed over `path`; the folder is synced last. On failure the old
// file is left as it was, the temporary is removed, `error` (when given) says why, and the
// answer is false. Logs nothing: the caller names what it was saving.
bool replaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::string* error = nullptr);

// A write beyond the file-size limit (`ulimit -f`) would end the process with SIGXFSZ; with the
// signal ignored it fails with EFBIG like any other failed write, which the writers report.
// Process-wide and idempotent; the engine calls it when it sets up the writable folder.
void ignoreFileSizeSignal();

}  // namespace engine
