#pragma once
// Read-only game data (the data folder) by resource path, like "Data/ENG_lines" or "Levels/limbo.xml".
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
 public:
  void SetDataDir(std::string dir) { data_dir_ = std::move(dir); }
  const std::string& data_dir() const { return data_dir_; }
  // Resolves a resource path to a file: the path itself, then with ".txt", ".csv", ".xml",
  // ".json", ".bytes". Paths with ".." or starting with '/' (after an optional leading "/")
  // are refused. Returns "" when nothing matches.
  std::string Resolve(std::string_view path) const;
  // Text and bytes of a data file; empty optional when missing (a missing resource is an empty entry).
  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) const;
  bool Exists(std::string_view path) const { return !Resolve(path).empty(); }
  // Files directly in a data subfolder (names only, sorted).
  std::vector<std::string> List(std::string_view folder) const;

  // Named assets (sprites, clips, materials, fonts, textures) are registered by the subsystems
  // that load their manifests; lookups of a missing name give nullptr.
  template <class T>
  void Put(const std::string& name, std::shared_ptr<T> asset) {
    assets_[Key<T>(name)] = std::static_pointer_cast<void>(asset);
  }
  template <class T>
  std::shared_ptr<T> Get(const std::string& name) const {
    auto it = assets_.find(Key<T>(name));
    return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  void Release(const std::string& name) {
    assets_.erase(Key<T>(name));
  }

 private:
  template <class T>
  static std::string Key(const std::string& name) {
    std::string key = typeid(T).name();
    key += '|';
    key += name;
    return key;
  }
  std::string data_dir_ = "data";
  std::map<std::string, std::shared_ptr<void>> assets_;
};

}  // namespace eng
