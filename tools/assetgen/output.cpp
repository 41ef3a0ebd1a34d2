/*
 * Builds file paths inside one directory and folds the outcome of each write into a flag that
 * stays false after a failure.
 */
#include "tools/assetgen/output.h"

#include <utility>

namespace assetgen {

Output::Output(std::string dir, std::string fontFile)
    : dir_(std::move(dir)), fontFile_(std::move(fontFile)) {}

std::string Output::path(const std::string& name) const { return dir_ + "/" + name; }

void Output::picture(const Picture& picture, const std::string& name) {
  record(picture.save(path(name)));
}

void Output::record(bool written) { ok_ = ok_ && written; }

}  // namespace assetgen
