#pragma once

namespace engine {

// While one lives, alsa-lib keeps its error messages to itself. SDL's ALSA driver loads
// alsa-lib and probes for a device; on a machine without a sound card alsa-lib writes a
// paragraph of errors straight to standard error, which the program cannot catch or reword.
// Loading the same library first and giving it a silent error handler quiets that probe (the
// handler is the library's, shared with SDL's copy). SDL still reports the failure through
// its own error, so nothing is lost. Where alsa-lib is not installed it does nothing. At the
// end alsa-lib's own handler is back.
class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void setHandler(bool quiet);

  void* library_ = nullptr;  // the dlopen handle of libasound
};

}  // namespace engine
