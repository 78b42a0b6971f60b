/*
 * Finds, reads and parses the text file that holds the cipher keys. Default calls DefaultPath and
 * LoadFromFile, which hands the text to Parse; there a Parser collects hexadecimal digits by name
 * and turns them into bytes of fixed length. Faults in the file, from an unknown name to a missing
 * digit, end in a CipherKeysError that names the file, so a CipherKeys that Parse returns is
 * complete.
 */
#include "net/cipher_keys.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/hex.h"

namespace bloomlet::net {
namespace {

struct Field {
  const char* name;
  std::size_t bytes;
};

// The names a key file must give, with their length in bytes. A value needs twice as many digits,
// for example 4 for FIXED_CODE and 1,024 for LENGTH_KEY.
constexpr Field kFields[] = {
    {"FIXED_CODE", 2}, {"LENGTH_MASK", 2},  {"LENGTH_CHECK_MASK", 2},
    {"CODE_SEED", 4},  {"LENGTH_KEY", 512}, {"DATA_KEY", 256},
};

// Also strips a carriage return, so files with Windows line ends parse alike. A blank text gives
// an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

const Field* FindField(std::string_view name) {
  for (const Field& field : kFields) {
    if (name == field.name)
      return &field;
  }
  return nullptr;
}

// Serves one Run. It keeps a reference to the name, which must outlive it.
class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  std::map<std::string, Bytes> Run(std::string_view text) {
    int lineNumber = 0;
    while (!text.empty()) {
      const auto end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // The last line may lack a line feed; then all of the text is removed, which ends the loop.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber;
      // Cut off before the search for '=', so that an equals sign in a remark does not start an
      // entry.
      if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
      }
      line = Trim(line);
      if (line.empty())
        continue;
      // Digits may follow the '=' and go on over later lines, which are added to the entry begun
      // last.
      if (const auto equals = line.find('='); equals != std::string_view::npos) {
        StartEntry(Trim(line.substr(0, equals)), lineNumber);
        line = line.substr(equals + 1);
      } else if (current_ == nullptr) {
        // Fail throws, so AddDigits below is never reached without a current entry.
        Fail(lineNumber, "hexadecimal digits before any NAME =");
      }
      AddDigits(line, lineNumber);
    }
    std::map<std::string, Bytes> values;
    for (const Field& field : kFields) {
      const auto found = digits_.find(field.name);
      if (found == digits_.end()) {
        throw CipherKeysError("Cipher key file " + name_ + ": " + field.name + " is missing");
      }
      // Both too few and too many digits are refused, so the loop below cannot run past the end.
      if (found->second.size() != field.bytes * 2) {
        throw CipherKeysError("Cipher key file " + name_ + ": " + field.name + " needs " +
                              std::to_string(field.bytes * 2) + " hexadecimal digits, has " +
                              std::to_string(found->second.size()));
      }
      Bytes bytes(field.bytes);
      for (std::size_t i = 0; i < field.bytes; ++i) {
        // Two digits make a byte, the high one first: 3F gives 3 * 16 + 15 = 63.
        bytes[i] = static_cast<Byte>(HexDigitValue(found->second[2 * i]) * 16 +
                                     HexDigitValue(found->second[2 * i + 1]));
      }
      values[field.name] = std::move(bytes);
    }
    return values;
  }

 private:
  [[noreturn]] void Fail(int lineNumber, const std::string& what) const {
    throw CipherKeysError("Cipher key file " + name_ + ": line " + std::to_string(lineNumber) +
                          ": " + what);
  }

  void StartEntry(std::string_view name, int lineNumber) {
    current_ = FindField(name);
    if (current_ == nullptr) {
      Fail(lineNumber, "unknown name '" + std::string(name) + "'");
    }
    // An entry is made even before its first digit, so a name without digits is reported for its
    // length, and a second one as given twice.
    if (!digits_.emplace(current_->name, std::string()).second) {
      Fail(lineNumber, std::string(current_->name) + " given twice");
    }
  }

  void AddDigits(std::string_view text, int lineNumber) {
    std::string& digits = digits_[current_->name];
    for (const char c : text) {
      if (c == ' ' || c == '\t' || c == '\r')
        continue;
      if (HexDigitValue(c) < 0) {
        Fail(lineNumber, std::string("'") + c + "' is not a hexadecimal digit");
      }
      digits.push_back(c);
    }
  }

  const std::string& name_;
  const Field* current_ = nullptr;
  std::map<std::string, std::string> digits_;
};

// Puts the first byte highest: 12 34 becomes 0x1234. A value of up to four bytes fits.
std::uint32_t BigEndian(const Bytes& bytes) {
  std::uint32_t value = 0;
  for (const Byte b : bytes)
    value = (value << 8) | b;
  return value;
}

// Relies on Linux's /proc; where the link cannot be read it returns an empty string and the caller
// skips this root.
std::string ExecutableDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

}  // namespace

CipherKeys CipherKeys::Parse(std::string_view text, const std::string& name) {
  const auto values = Parser(name).Run(text);
  CipherKeys keys;
  // The at calls find their names because Run returns every entry of kFields or throws.
  keys.FIXED_CODE = static_cast<std::uint16_t>(BigEndian(values.at("FIXED_CODE")));
  keys.LENGTH_MASK = static_cast<std::uint16_t>(BigEndian(values.at("LENGTH_MASK")));
  keys.LENGTH_CHECK_MASK = static_cast<std::uint16_t>(BigEndian(values.at("LENGTH_CHECK_MASK")));
  keys.CODE_SEED = BigEndian(values.at("CODE_SEED"));
  const Bytes& length = values.at("LENGTH_KEY");
  for (std::size_t r = 0; r < keys.lengthKey.size(); ++r) {
    // LENGTH_KEY is a run of byte pairs: row 3 takes bytes 6 and 7.
    keys.lengthKey[r] = {length[2 * r], length[2 * r + 1]};
  }
  const Bytes& data = values.at("DATA_KEY");
  std::copy(data.begin(), data.end(), keys.dataKey.begin());
  return keys;
}

CipherKeys CipherKeys::LoadFromFile(const std::string& path) {
  std::error_code error;
  // Tested first because opening a folder as a stream can succeed on Linux and fail only at the
  // read.
  if (std::filesystem::is_directory(path, error)) {
    throw CipherKeysError("Cipher key file " + path + " is a folder, not a file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw CipherKeysError("Cipher key file " + path + " cannot be read");
  }
  std::ostringstream text;
  // An empty file passes this point with empty text, and Parse then reports FIXED_CODE as missing.
  text << file.rdbuf();
  if (file.bad()) {
    throw CipherKeysError("Cipher key file " + path + " cannot be read");
  }
  return Parse(text.str(), path);
}

std::string CipherKeys::DefaultPath() {
  // A path set here wins without a check that it exists, so a mistyped one shows up as a load
  // error and not as a silent use of another file.
  if (const char* path = std::getenv(kEnvironmentVariable); path != nullptr && *path != '\0') {
    return path;
  }
  // Searched in this order: the environment's source folder, the parent of the executable's
  // folder, then the folder compiled in.
  std::vector<std::string> roots;
  if (const char* source = std::getenv("BLOOMLET_SOURCE_DIR"); source != nullptr && *source) {
    roots.emplace_back(source);
  }
  if (const std::string exe = ExecutableDirectory(); !exe.empty()) {
    roots.push_back(exe + "/..");
  }
#ifdef BLOOMLET_SOURCE_DIR
  roots.emplace_back(BLOOMLET_SOURCE_DIR);
#endif
  for (const std::string& root : roots) {
    const std::string candidate = root + "/" + kRelativePath;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  // No candidate exists, but a path is still returned so that the load error can name where the
  // file was expected.
  return roots.empty() ? std::string(kRelativePath) : roots.front() + "/" + kRelativePath;
}

const CipherKeys& CipherKeys::Default() {
  // Loaded on the first call, once even with several threads. If loading throws, the next call
  // tries again.
  static const CipherKeys keys = LoadFromFile(DefaultPath());
  return keys;
}

}  // namespace bloomlet::net
