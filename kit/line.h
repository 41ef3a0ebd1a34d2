#pragma once

#include <cstddef>
#include <string_view>

#include "content/voice_lines.h"

// Declared and never defined on purpose, and not constexpr: a Line made of a text that the
// table of spoken instructions lacks calls it while the compiler evaluates the Line, so the
// build stops with this name in its message, beside the text.
void this_text_has_no_voice_file_in_content_voice_lines_h(const char* text);

// A text the game shows to the child and also says: an instruction, or a refusal. It can only
// be made from a string literal at compile time, and only of a text that has a voice file in
// content/voice_lines.h (exactly as written, spaces and line breaks included), so a new text
// without its voice does not build. Tables of a scene keep their texts as Lines for the same
// reason. A null Line is no text: the instruction line is hidden.
class Line {
 public:
  consteval Line(std::nullptr_t) {}
  template <std::size_t N>
  consteval Line(const char (&text)[N])
      : text_(text), voice_file_(content::voiceFileFor(std::string_view(text, N - 1))) {
    if (voice_file_.empty()) this_text_has_no_voice_file_in_content_voice_lines_h(text);
  }

  // The text as it is shown; null for none. A literal's: it lives as long as the program.
  const char* text() const { return text_; }
  // The voice file that says it, relative to the asset folder; empty for none.
  std::string_view voiceFile() const { return voice_file_; }
  explicit operator bool() const { return text_ != nullptr; }

 private:
  const char* text_ = nullptr;
  std::string_view voice_file_;
};
