#pragma once
// Files in the persistent data folder. Every path is relative to that folder; absolute paths and
// ".." segments are refused (std::runtime_error). Errors are reported, never swallowed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Files {
 public:
  void SetRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }
  // Full path of a relative path inside the persistent folder (validated).
  std::string FullPath(std::string_view rel) const;

  bool Exists(std::string_view rel) const;
  bool DirectoryExists(std::string_view rel) const;
  void CreateDirectory(std::string_view rel) const;  // with parents; fine if it exists
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view rel) const;
  std::optional<std::string> ReadText(std::string_view rel) const;
  void WriteBytes(std::string_view rel, const std::vector<uint8_t>& data) const;  // plain write
  void WriteText(std::string_view rel, std::string_view text) const;
  void AppendLine(std::string_view rel, std::string_view line) const;
  bool Delete(std::string_view rel) const;  // false when there was nothing to delete
  void Move(std::string_view from, std::string_view to) const;  // replaces the target
  std::vector<std::string> List(std::string_view rel_dir) const;  // names, sorted
  int64_t LastWriteTime(std::string_view rel) const;  // Unix seconds; -1 when missing

  // Atomic replace: write `tmp_name` in the target's folder, flush it to the device, rename it over
  // the target in one step. A failure at any point leaves the previous file intact, removes the temp
  // file and throws. `tmp_name` "" picks "." + 32 hex + ".tmp".
  void AtomicReplace(std::string_view rel, const std::vector<uint8_t>& data, std::string tmp_name = "") const;

  // Test hook: called with a step name ("written", "flushed") during AtomicReplace; throwing from
  // it simulates a failure at that point.
  std::function<void(std::string_view step)> fault_hook;

 private:
  std::string root_ = ".";
};

}  // namespace eng
