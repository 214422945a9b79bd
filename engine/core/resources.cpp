/*
 * Finds and reads files under the data folder by relative path. Both loaders go through Resolve,
 * so a refused path and a missing file look alike to callers. List applies the same path check but
 * reads the folder directly.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
// Compares whole path parts: "a/../b" is refused, "a..b" passes.
bool SafeRelative(std::string_view p) {
  if (p.empty()) return false;
  fs::path path{std::string(p)};
  if (path.is_absolute()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::string Resources::Resolve(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (!SafeRelative(path)) return "";
  // The empty extension comes first, so an exact name wins over "x.txt", and that over "x.csv".
  static const char* kExt[] = {"", ".txt", ".csv", ".xml", ".json", ".bytes"};
  std::error_code ec;
  for (const char* ext : kExt) {
    fs::path p = fs::path(data_dir_) / (std::string(path) + ext);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
  std::string file = Resolve(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks (the size is only a hint: the file may change meanwhile).
  std::vector<uint8_t> data;
  std::error_code ec;
  if (auto size = fs::file_size(file, ec); !ec) data.reserve(static_cast<size_t>(size));
  // A file of 150000 bytes arrives as 65536, 65536 and 18928. The short last read fails, but
  // gcount still reports its bytes; the next read reports 0 and ends the loop.
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) data.insert(data.end(), block, block + in.gcount());
  return data;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto b = LoadBytes(path);
  if (!b) return std::nullopt;
  std::string s(b->begin(), b->end());
  if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
      static_cast<unsigned char>(s[2]) == 0xBF)
    s.erase(0, 3);  // UTF-8 byte order mark
  return s;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
  std::vector<std::string> out;
  // An empty folder name means the data folder itself, which SafeRelative alone would refuse.
  if (!folder.empty() && !SafeRelative(folder)) return out;
  std::error_code ec;
  fs::path dir = fs::path(data_dir_) / std::string(folder);
  // A folder that cannot be opened sets ec and gives an empty list.
  for (auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file()) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
