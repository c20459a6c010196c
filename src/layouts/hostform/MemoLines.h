#pragma once
// How a word-wrapping memo splits its text into the lines it shows: at each
// line break, and wherever a line would pass the width, after the last blank
// that still fits (a word longer than the width is cut). Widths count
// characters, not bytes, of UTF-8 text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::hostform {

// One shown line: its text is text[begin, end); the line's separator (the
// blank it was wrapped at, or the line break) runs from end to next.
struct MemoLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte position `count` characters after `from`, or text.size().
inline std::size_t AdvanceCharacters(std::string_view text, std::size_t from, int count) {
  std::size_t at = from;
  for (int i = 0; i < count && at < text.size(); ++i) {
    ++at;
    while (at < text.size() && IsUtf8Continuation(text[at])) ++at;
  }
  return at;
}

inline std::vector<MemoLine> WrapMemoText(std::string_view text, int width) {
  std::vector<MemoLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t hardEnd = text.find('\n', start);
    const std::size_t afterBreak = hardEnd == std::string_view::npos ? text.size() : hardEnd + 1;
    if (hardEnd == std::string_view::npos) hardEnd = text.size();
    if (hardEnd > start && text[hardEnd - 1] == '\r') --hardEnd;

    std::size_t at = start;
    while (width > 0 && AdvanceCharacters(text, at, width) < hardEnd) {
      const std::size_t limit = AdvanceCharacters(text, at, width);
      const std::size_t blank = text.substr(0, limit + 1).rfind(' ');
      if (blank == std::string_view::npos || blank < at || blank == at) {
        lines.push_back({at, limit, limit});
        at = limit;
      } else {
        lines.push_back({at, blank, blank + 1});
        at = blank + 1;
      }
    }
    lines.push_back({at, hardEnd, afterBreak});
    start = afterBreak;
  }
  return lines;
}

}  // namespace duvka::hostform
