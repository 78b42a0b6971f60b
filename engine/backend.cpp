/*
 * Estimates the size of drawn text from its letter count, with no font involved. MeasureText cuts
 * the text at line breaks and hands each paragraph to WrapParagraph, which adds to one running
 * line count and widest width; Letters gives it the word lengths.
 */
#include "engine/backend.h"

#include <algorithm>
#include <cstddef>

namespace bloomlet::engine {
namespace {

constexpr float kLetterWidth = 0.55f;
constexpr float kLineHeight = 1.2f;

// Letters, not bytes: continuation bytes of UTF-8 are not counted.
std::size_t Letters(const std::string& text, std::size_t from, std::size_t to) {
  std::size_t count = 0;
  for (std::size_t i = from; i < to; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++count;
    }
  }
  return count;
}

// Greedy word wrap of one paragraph: the number of lines and the widest.
void WrapParagraph(const std::string& text, std::size_t from, std::size_t to, float letter,
                   float wrapWidth, int& lines, float& widest) {
  float line = 0;
  ++lines;
  std::size_t word = from;
  while (word < to) {
    std::size_t end = text.find(' ', word);
    // The search can run on into a later paragraph, so a space past `to` counts as none.
    if (end == std::string::npos || end > to) {
      end = to;
    }
    const float width = static_cast<float>(Letters(text, word, end)) * letter;
    const float withSpace = line > 0 ? line + letter + width : width;
    // A word that opens a line stays there however wide it is. At fontSize 10 a letter is 5.5, so
    // with wrapWidth 20 "ab cd" would need 27.5 and "cd" starts a second line.
    if (wrapWidth > 0 && line > 0 && withSpace > wrapWidth) {
      widest = std::max(widest, line);
      ++lines;
      line = width;
    } else {
      line = withSpace;
    }
    word = end + 1;
  }
  widest = std::max(widest, wrapWidth > 0 ? std::min(line, wrapWidth) : line);
}

}  // namespace

Vec2 Backend::MeasureText(const std::string& text, int fontSize, float wrapWidth) {
  if (text.empty()) {
    return {};
  }
  const float letter = kLetterWidth * static_cast<float>(fontSize);
  int lines = 0;
  float widest = 0;
  std::size_t from = 0;
  // `<=` gives a trailing line break its empty last line: "a\n" measures two lines high.
  while (from <= text.size()) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) {
      to = text.size();
    }
    WrapParagraph(text, from, to, letter, wrapWidth, lines, widest);
    from = to + 1;
  }
  return {widest, static_cast<float>(lines) * kLineHeight * static_cast<float>(fontSize)};
}

}  // namespace bloomlet::engine
