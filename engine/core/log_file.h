#pragma once
// A plain-text log file that takes the log's entries while it is open: one line per entry
// ("[kind] message @ where", the message without its markup: PlainLogText), flushed at once. At
// the size limit the file is moved aside to NAME.1 (replacing an older one) and a fresh file
// begins, so that at most two files are kept.
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class LogFile {
 public:
  static constexpr uint64_t kDefaultLimit = 8ull << 20;  // 8 MiB per file

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens (appends to) `path` and starts listening to the log. False with the system's reason in
  // `error` when the file cannot be opened for writing.
  bool Open(const std::string& path, std::string* error, uint64_t size_limit = kDefaultLimit);
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // Writes one line (the listener calls it for every entry).
  void WriteLine(const std::string& line);

 private:
  void Rotate();
  std::FILE* file_ = nullptr;
  std::string path_;
  uint64_t limit_ = kDefaultLimit;
  uint64_t size_ = 0;
  int listener_ = 0;
};

}  // namespace eng
