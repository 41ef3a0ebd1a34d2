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
//
// The temporary is locked (flock) by its writer from before its first byte until it is
// renamed or removed, so that removeStaleTemporaries can tell a killed write's leftover,
// whose lock the kernel dropped with the process, from a write still under way.
bool replaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::string* error = nullptr);

// Removes the temporaries that interrupted replaceFileAtomically calls for `path` left in its
// folder: only files of that function's own name pattern for `path`, only regular files, and
// only those that no writer holds. A write under way in this process or in another one (two
// copies of the game on one folder) keeps its file. For a launch, before the first write;
// answers how many were removed. A folder that cannot be read removes nothing.
int removeStaleTemporaries(const std::string& path);

// A write beyond the file-size limit (`ulimit -f`) would end the process with SIGXFSZ; with the
// signal ignored it fails with EFBIG like any other failed write, which the writers report.
// Process-wide and idempotent; the engine calls it when it sets up the writable folder.
void ignoreFileSizeSignal();

}  // namespace engine
