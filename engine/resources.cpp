/*
 * Turns resource paths into text, sprites, clips and animation sets. A load first looks in its
 * cache (text has none), then passes the path through Resolve, adds an extension and reads the
 * file if the folder index lists it. A small description file takes priority over the picture or
 * sound itself, whose header is otherwise parsed for the size or length. Only successes are
 * cached, so a failed load is tried, and may be logged, again on the next request. SetRoot empties
 * the index and the caches together because their contents belong to the old root.
 */
#include "engine/resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/log.h"
#include "base/resource_folder.h"
#include "engine/animation_set.h"
#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace bloomlet::engine {

namespace {

constexpr double kPixelsPerUnit = 100;

// Up to `limit` bytes of a file known to exist.
std::optional<std::string> ReadFile(const std::string& file,
                                    std::size_t limit = static_cast<std::size_t>(-1)) {
  std::FILE* const in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    return std::nullopt;
  }
  std::string bytes;
  char chunk[8192];
  while (bytes.size() < limit) {
    // The last read is cut to what the limit leaves: with a limit of 24, one read of 24 bytes ends
    // the loop. The default limit is the largest size_t, in effect the whole file.
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    const std::size_t got = std::fread(chunk, 1, want, in);
    bytes.append(chunk, got);
    if (got < want) {
      break;
    }
  }
  // A short read means either end of file or an error, and only the stream's error flag tells them
  // apart. It has to be read before fclose.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    return std::nullopt;
  }
  return bytes;
}

// A PNG's size is in its first 24 bytes.
constexpr std::size_t kPngHeader = 24;

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// "key = number" lines; '#' starts a comment.
std::map<std::string, double> NumberFields(std::string_view text) {
  std::map<std::string, double> fields;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      continue;
    }
    const std::string key = Trim(std::string_view(line).substr(0, eq));
    const std::string value = Trim(std::string_view(line).substr(eq + 1));
    double number = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the whole value: "1.5" is kept, while "1.5s", an empty value, "inf" and
    // "nan" are dropped without a message. When a key is repeated, its last valid line wins.
    if (ec == std::errc() && ptr == value.data() + value.size() && std::isfinite(number)) {
      fields[key] = number;
    }
  }
  return fields;
}

std::string LastPart(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Callers must make sure that four bytes exist from `at`. The step through unsigned char matters
// where char is signed: byte 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher bytes.
std::uint32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint32_t Be32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

Resources::Resources(std::filesystem::path root)
    : root_(root.empty() ? DefaultRoot() : std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
  return DefaultResourceFolder();
}

void Resources::SetRoot(std::filesystem::path root) {
  // Sprites, clips and sets that callers already hold stay alive through their shared pointers;
  // only the caches let go of them.
  root_ = std::move(root);
  files_.Clear();
  sprites_.clear();
  clips_.clear();
  animations_.clear();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  const std::filesystem::path rel(path);
  bool safe = !path.empty() && !rel.is_absolute() && !rel.has_root_name() &&
              path.find('\0') == std::string_view::npos;
  // Compares whole path parts, so "a..b" passes while "a/../b" is refused, even though it would
  // stay inside the root.
  for (const auto& part : rel) {
    safe = safe && part != "..";
  }
  if (!safe) {
    Log::Warning("Resource path refused: \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  return root_ / rel;
}

std::optional<std::string> Resources::Read(const std::string& file) const {
  return Exists(file) ? ReadFile(file) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto base = Resolve(path);
  if (!base) {
    return std::nullopt;
  }
  for (const char* ext : {".csv", ".txt", ".json", ".xml", ".bytes"}) {
    // The extension is appended to the string rather than replaced, so a name with a dot such as
    // "v1.2" becomes "v1.2.csv".
    if (auto text = Read(base->string() + ext)) {
      return text;
    }
  }
  return std::nullopt;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
  // The map's std::less<> lets a string_view be looked up without building a string.
  if (const auto it = sprites_.find(path); it != sprites_.end()) {
    return it->second;
  }
  const auto base = Resolve(path);
  if (!base) {
    return nullptr;
  }
  const std::string png = base->string() + ".png";
  const std::string svg = base->string() + ".svg";
  std::shared_ptr<Sprite> sprite;
  // A description without a usable width and height fails the load even when a PNG lies beside it.
  // The PNG alone is tried only if no description could be read.
  if (const auto meta = Read(base->string() + ".sprite")) {
    const auto fields = NumberFields(*meta);
    const auto w = fields.find("width");
    const auto h = fields.find("height");
    if (w == fields.end() || h == fields.end() || w->second < 0 || h->second < 0) {
      Log::Warning("Sprite \"" + std::string(path) + "\" needs a width and a height");
      return nullptr;
    }
    // The size comes from the description, so a picture is optional here; with neither PNG nor SVG
    // the file name stays empty.
    sprite = std::make_shared<Sprite>(
        Sprite{LastPart(path), Vec2{static_cast<float>(w->second), static_cast<float>(h->second)},
               Exists(png)   ? png
               : Exists(svg) ? svg
                             : std::string()});
  } else if (const auto bytes = Exists(png) ? ReadFile(png, kPngHeader) : std::nullopt) {
    const auto size = PngSize(*bytes);
    if (!size) {
      Log::Warning("Sprite \"" + std::string(path) + "\" is not a PNG file");
      return nullptr;
    }
    // A PNG of 128 by 64 pixels becomes 1.28 by 0.64 units.
    sprite =
        std::make_shared<Sprite>(Sprite{LastPart(path),
                                        Vec2{static_cast<float>(size->first / kPixelsPerUnit),
                                             static_cast<float>(size->second / kPixelsPerUnit)},
                                        png});
  } else {
    return nullptr;
  }
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
  if (const auto it = clips_.find(path); it != clips_.end()) {
    return it->second;
  }
  const auto base = Resolve(path);
  if (!base) {
    return nullptr;
  }
  const std::string wav = base->string() + ".wav";
  std::shared_ptr<AudioClip> clip;
  if (const auto meta = Read(base->string() + ".clip")) {
    const auto fields = NumberFields(*meta);
    const auto length = fields.find("length");
    if (length == fields.end() || length->second < 0) {
      Log::Warning("Clip \"" + std::string(path) + "\" needs a length");
      return nullptr;
    }
    clip = std::make_shared<AudioClip>(
        AudioClip{LastPart(path), length->second, Exists(wav) ? wav : std::string()});
  } else if (const auto bytes = Read(wav)) {
    // The whole file is needed here, unlike for a PNG, because the sound data may start after
    // other chunks and its real extent is counted.
    const auto length = WavLength(*bytes);
    if (!length) {
      Log::Warning("Clip \"" + std::string(path) + "\" is not a WAVE file");
      return nullptr;
    }
    clip = std::make_shared<AudioClip>(AudioClip{LastPart(path), *length, wav});
  } else {
    return nullptr;
  }
  clips_.emplace(std::string(path), clip);
  return clip;
}

std::shared_ptr<const AnimationSet> Resources::LoadAnimationSet(std::string_view path) {
  if (const auto it = animations_.find(path); it != animations_.end()) {
    return it->second;
  }
  const auto base = Resolve(path);
  if (!base) {
    return nullptr;
  }
  const auto text = Read(base->string() + ".anim");
  if (!text) {
    return nullptr;
  }
  std::string error;
  auto set = AnimationSet::Parse(*text, LastPart(path), &error);
  if (!set) {
    Log::Error("Animation set \"" + std::string(path) + "\": " + error);
    return nullptr;
  }
  for (AnimationFrames& frames : set->frames) {
    for (const std::string& picture : frames.pictures) {
      // A missing picture still adds a null entry, so each sprite keeps the position of its
      // picture name. The set loads anyway, and users of it must expect nulls.
      frames.sprites.push_back(LoadSprite(picture));
      if (!frames.sprites.back()) {
        Log::Warning("Animation set \"" + std::string(path) + "\": no picture " + picture);
      }
    }
  }
  auto shared = std::make_shared<const AnimationSet>(std::move(*set));
  animations_.emplace(std::string(path), shared);
  return shared;
}

// Walks the chunks after the 12-byte file header, takes the byte rate from "fmt " and divides the
// size of "data" by it. With 176400 bytes per second, 352800 bytes of data give 2.0 seconds.
std::optional<double> Resources::WavLength(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        return std::nullopt;
      }
      byteRate = Le32(b, body + 8);
    } else if (id == "data") {
      // Also covers a "data" chunk that comes before "fmt ", and keeps the division below from
      // dividing by zero.
      if (byteRate == 0) {
        return std::nullopt;
      }
      // A streamed file may say more than it holds: count what is there.
      const std::size_t held = std::min<std::size_t>(size, b.size() - body);
      return static_cast<double>(held) / byteRate;
    }
    // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at 26,
    // not 25.
    at = body + size + (size & 1u);
    // With a 32-bit size_t a huge size could wrap the sum around; stopping here keeps the walk
    // moving forward.
    if (at < body) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> Resources::PngSize(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const std::uint32_t w = Be32(b, 16);
  const std::uint32_t h = Be32(b, 20);
  // Each side may be at most 16777216 (the shift binds tighter than the comparison), so the casts
  // to int below cannot overflow.
  if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) {
    return std::nullopt;
  }
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace bloomlet::engine
