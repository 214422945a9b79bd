/*
 * Appends log entries to a file through a listener registered with the log, and moves the file
 * aside before it outgrows its limit. Open registers the listener, whose lines go to WriteLine;
 * WriteLine calls Rotate when the next line would not fit. Close takes the listener away before it
 * closes the handle.
 */
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/log_text.h"

namespace eng {

LogFile::~LogFile() { Close(); }

bool LogFile::Open(const std::string& path, std::string* error, uint64_t size_limit) {
  Close();
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  file_ = f;
  path_ = path;
  limit_ = size_limit == 0 ? kDefaultLimit : size_limit;
  std::error_code ec;
  const auto existing = std::filesystem::file_size(path, ec);
  size_ = ec ? 0 : static_cast<uint64_t>(existing);
  listener_ = Log::AddListener([this](const LogEntry& e) {
    std::string line = "[";
    line += LogKindName(e.kind);
    line += "] ";
    line += PlainLogText(e.message);
    if (!e.where.empty()) line += " @ " + e.where;
    WriteLine(line);
  });
  return true;
}

void LogFile::Close() {
  // The listener captures this, so it must not outlive the object.
  if (listener_) Log::RemoveListener(listener_);
  listener_ = 0;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void LogFile::WriteLine(const std::string& line) {
  if (!file_) return;
  // The 1 is the newline. An empty file takes even an oversized line, since rotating would gain no
  // room.
  if (size_ > 0 && size_ + line.size() + 1 > limit_) Rotate();
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  size_ += line.size() + 1;
}

void LogFile::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);
  // If the rename failed, the old entries are still under path_, so append instead of truncating
  // them.
  file_ = std::fopen(path_.c_str(), ec ? "ab" : "wb");
  size_ = 0;
  if (file_ && ec) {
    const auto existing = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<uint64_t>(existing);
  }
}

}  // namespace eng
