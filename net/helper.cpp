#define PCRE2_CODE_UNIT_WIDTH 8
#include "net/helper.h"

#include <iconv.h>
#include <pcre2.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

#include "base/hex.h"

namespace bloomlet::net {
namespace {

constexpr const char* kThaiCodePage = "WINDOWS-874";

// Owns one iconv handle and closes it on destruction; copying is disabled because two owners would
// close it twice.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { ::iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `input`; `onInvalid` is called with the input position of
  // each sequence iconv rejects and returns how many input bytes to skip.
  template <typename OnInvalid>
  std::string Run(std::string_view input, std::string_view replacement, OnInvalid onInvalid) {
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
      // Output is saved before the error check, since iconv may have converted part of the input
      // before it stopped.
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      // E2BIG only means the 256-byte buffer is full, so the loop continues with the remaining
      // input. Other errors mark an invalid or cut-off sequence at `in`.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
        // onInvalid must return at least 1, or the loop would never advance. The limit keeps
        // inLeft from wrapping below zero.
        const std::size_t skip = std::min(inLeft, onInvalid(std::string_view(in, inLeft)));
        output.append(replacement);
        in += skip;
        // The call with null pointers that follows returns the handle to its initial state before
        // conversion resumes.
        inLeft -= skip;
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return output;
  }

 private:
  iconv_t handle_;
};

// Bytes of the UTF-8 sequence that starts `text` (1 for a stray byte).
std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte announces the length, and the loop below shortens it at the first byte that does
  // not continue the sequence. For E0 B8 41 it announces 3 but returns 2, so the 41 is kept as a
  // letter.
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return i;
    }
  }
  return length;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

const pcre2_code* HtmlTagPattern() {
  // The static is initialized once, even with concurrent first calls; if compiling throws, the
  // next call tries again.
  static const std::unique_ptr<pcre2_code, CodeDeleter> pattern = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    // With LF as the newline, the dot matches everything except LF, and the pattern adds LF
    // itself, so a tag may span lines. The lazy repeat ends each match at the nearest '>'.
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>("<(.|\n)*?>"),
                                     PCRE2_ZERO_TERMINATED, 0, &error, &offset, context);
    pcre2_compile_context_free(context);
    if (code == nullptr) {
      throw std::logic_error("StripHTML pattern does not compile");
    }
    return std::unique_ptr<pcre2_code, CodeDeleter>(code);
  }();
  return pattern.get();
}

}  // namespace

std::string Helper::ByteToHexString(const Bytes& packet) {
  return HexEncode(packet);
}

Bytes Helper::StringToByteArray(std::string_view hex) {
  if (hex.size() % 2 != 0) {
    throw std::invalid_argument("StringToByteArray: odd number of hexadecimal digits (" +
                                std::to_string(hex.size()) + ")");
  }
  Bytes bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigitValue(hex[2 * i]);
    const int low = HexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) {
      throw std::invalid_argument("StringToByteArray: not a hexadecimal digit at " +
                                  std::to_string(high < 0 ? 2 * i : 2 * i + 1));
    }
    bytes[i] = static_cast<Byte>(high * 16 + low);
  }
  return bytes;
}

Bytes Helper::ConvertToThaiString(std::string_view s) {
  Converter converter(kThaiCodePage, "UTF-8");
  // Utf8Length skips a whole rejected character, so it yields one '?' rather than one per byte.
  const std::string converted = converter.Run(s, "?", Utf8Length);
  return Bytes(converted.begin(), converted.end());
}

std::string Helper::ConvertFromThaiString(const Bytes& s) {
  Converter converter("UTF-8", kThaiCodePage);
  // The code page uses one byte per character, so one byte is skipped for each U+FFFD written.
  return converter.Run(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()),
                       "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

// Capitalizes words rather than the whole text: "heLLO wORLD" becomes "Hello World". Only a space
// starts a new word, and non-ASCII bytes pass through unchanged.
std::string Helper::UppercaseString(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = AsciiLower(c);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i == 0 || out[i - 1] == ' ')
      out[i] = AsciiUpper(out[i]);
  }
  return out;
}

std::string Helper::FirstLetterToUpperCase(std::string_view s) {
  std::string out(s);
  if (!out.empty())
    out[0] = AsciiUpper(out[0]);
  return out;
}

std::string Helper::StripHTML(std::string_view htmlString) {
  const auto subject = reinterpret_cast<PCRE2_SPTR>(htmlString.data());
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(HtmlTagPattern(), nullptr), &pcre2_match_data_free);
  // No match can end after the last '>': leaving the rest out of the subject
  // keeps a run of unclosed '<' from being scanned once per '<'.
  const std::size_t lastClose = htmlString.rfind('>');
  // Without any '>' this is 0, so the loop is skipped and the text returns unchanged. For "a<b>c"
  // it is 4: the match covers 1 to 4, "a" is copied before it, and "c" is added after the loop.
  const std::size_t searched = lastClose == std::string_view::npos ? 0 : lastClose + 1;
  std::string out;
  out.reserve(htmlString.size());
  PCRE2_SIZE start = 0;
  while (start < searched) {
    const int found =
        pcre2_match(HtmlTagPattern(), subject, searched, start, 0, match.get(), nullptr);
    // Negative covers both no match and a matching error; either way the remaining text is kept as
    // it is.
    if (found < 0) {
      break;
    }
    const PCRE2_SIZE* range = pcre2_get_ovector_pointer(match.get());
    out.append(htmlString.substr(start, range[0] - start));
    start = range[1];
  }
  if (start < htmlString.size()) {
    out.append(htmlString.substr(start));
  }
  return out;
}

// The lock is needed because all callers share one generator, whose state changes with each draw.
std::size_t Helper::RandomIndex(std::size_t bound) {
  static std::mutex mutex;
  static std::mt19937_64 rng{std::random_device{}()};
  const std::lock_guard lock(mutex);
  // The distribution includes both ends, so a bound of 6 gives 0 to 5. The bound must be at least
  // 1, since 0 - 1 wraps around.
  return std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng);
}

std::tm Helper::UnixTimeStampToDateTime(double unixTimeStamp) {
  // Floor rounds towards the past, also before 1970: -0.5 becomes -1, where a plain cast would
  // give 0.
  const auto seconds = static_cast<std::time_t>(std::floor(unixTimeStamp));
  std::tm local{};
  ::localtime_r(&seconds, &local);
  return local;
}

}  // namespace bloomlet::net
