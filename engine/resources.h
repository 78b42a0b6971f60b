#pragma once

// Resources by path without extension, relative to a root folder (default:
// $BLOOMLET_RESOURCES, else <BLOOMLET_SOURCE_DIR>/assets/Resources). A
// missing or unreadable resource yields none; a path that is absolute or
// climbs out of the root ("..") is refused and logged.
//
//   text         PATH.csv, .txt, .json, .xml or .bytes (the first found)
//   sprite       PATH.sprite, a small text file:  width = 1.28 / height = 0.64
//                (world units), drawn from PATH.png or PATH.svg beside it;
//                or PATH.png alone, sized at 100 pixels per unit
//   clip         PATH.clip, a small text file:  length = 1.5  (seconds),
//                or PATH.wav, its length read from the header
//   animations   PATH.anim (see animation_set.h)
//
// Loaded sprites, clips and animation sets are kept and shared. Each folder is
// listed once, when a resource in it is first asked for; a file added later is
// seen after SetRoot.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/folder_index.h"

namespace bloomlet::engine {

struct Sprite;
struct AudioClip;
struct AnimationSet;

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {});

  static std::filesystem::path DefaultRoot();
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  std::optional<std::string> LoadText(std::string_view path) const;
  std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  std::shared_ptr<const AnimationSet> LoadAnimationSet(std::string_view path);

  // Reads the length of a RIFF/WAVE file from its header; none when the
  // bytes are not one.
  static std::optional<double> WavLength(std::string_view bytes);
  // Reads width and height from a PNG header.
  static std::optional<std::pair<int, int>> PngSize(std::string_view bytes);

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  // The file's bytes; none when its folder does not list it or it is unreadable.
  std::optional<std::string> Read(const std::string& file) const;
  bool Exists(const std::string& file) const { return files_.Contains(file); }

  std::filesystem::path root_;
  FolderIndex files_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> animations_;
};

}  // namespace bloomlet::engine
