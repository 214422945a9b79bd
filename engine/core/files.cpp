/*
 * Carries out file operations under one root folder and turns relative paths into real ones. Path
 * arguments go through FullPath first, so a refused path throws before the disk is touched. The
 * text calls are thin layers over the byte calls. Plain writes truncate the target in place, while
 * AtomicReplace builds a temporary file and renames it, so it suits data whose old content must
 * survive a failure.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace eng {

namespace fs = std::filesystem;

std::string Files::FullPath(std::string_view rel) const {
  fs::path p{std::string(rel)};
  if (p.is_absolute()) throw std::runtime_error("persistent path must be relative: " + std::string(rel));
  // Whole segments are compared, so "a..b" passes, while "saves/../x" is refused even though it
  // would resolve inside the root.
  for (const auto& part : p)
    if (part == "..") throw std::runtime_error("persistent path must stay in its folder: " + std::string(rel));
  return (fs::path(root_) / p).string();
}

bool Files::Exists(std::string_view rel) const {
  // The error_code overload turns a file system error into false; a refused path still throws from
  // FullPath. A folder also gives false here.
  std::error_code ec;
  return fs::is_regular_file(FullPath(rel), ec);
}

bool Files::DirectoryExists(std::string_view rel) const {
  std::error_code ec;
  return fs::is_directory(FullPath(rel), ec);
}

void Files::CreateDirectory(std::string_view rel) const {
  std::error_code ec;
  fs::create_directories(FullPath(rel), ec);
  if (ec) throw std::runtime_error("cannot create folder " + std::string(rel) + ": " + ec.message());
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(std::string_view rel) const {
  std::ifstream in(FullPath(rel), std::ios::binary);
  // An empty result means the file could not be opened; an existing empty file gives an empty
  // vector instead.
  if (!in) return std::nullopt;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + std::string(rel));
  return data;
}

std::optional<std::string> Files::ReadText(std::string_view rel) const {
  auto b = ReadBytes(rel);
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

void Files::WriteBytes(std::string_view rel, const std::vector<uint8_t>& data) const {
  std::string full = FullPath(rel);
  std::error_code ec;
  fs::create_directories(fs::path(full).parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot open " + std::string(rel) + " for writing");
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Flushed before the check below, since a full disk may only show once the buffered bytes are
  // handed to the system.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + std::string(rel));
}

void Files::WriteText(std::string_view rel, std::string_view text) const {
  WriteBytes(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

void Files::AppendLine(std::string_view rel, std::string_view line) const {
  std::string full = FullPath(rel);
  std::error_code ec;
  fs::create_directories(fs::path(full).parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("cannot open " + std::string(rel) + " for appending");
  out << line << '\n';
  if (!out) throw std::runtime_error("cannot append to " + std::string(rel));
}

bool Files::Delete(std::string_view rel) const {
  std::error_code ec;
  // A missing file sets no error and gives false. A folder goes only when empty; otherwise this
  // throws.
  bool removed = fs::remove(FullPath(rel), ec);
  if (ec) throw std::runtime_error("cannot delete " + std::string(rel) + ": " + ec.message());
  return removed;
}

void Files::Move(std::string_view from, std::string_view to) const {
  std::error_code ec;
  std::string dst = FullPath(to);
  // The result is not checked here: rename overwrites ec, and it fails by itself if the target's
  // folder is missing.
  fs::create_directories(fs::path(dst).parent_path(), ec);
  fs::rename(FullPath(from), dst, ec);
  if (ec) throw std::runtime_error("cannot move " + std::string(from) + " to " + std::string(to) + ": " + ec.message());
}

std::vector<std::string> Files::List(std::string_view rel_dir) const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = rel_dir.empty() ? fs::path(root_) : fs::path(FullPath(rel_dir));
  // Names of subfolders are included. A folder that cannot be opened gives an empty list.
  for (auto& entry : fs::directory_iterator(dir, ec)) out.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting keeps the result the same between runs.
  std::sort(out.begin(), out.end());
  return out;
}

int64_t Files::LastWriteTime(std::string_view rel) const {
  struct stat st {};
  if (::stat(FullPath(rel).c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtime);
}

// The order matters: write all bytes, fsync, close, rename, then fsync the folder. Until the
// rename the target is untouched, so each earlier failure only has to remove the temporary file.
void Files::AtomicReplace(std::string_view rel, const std::vector<uint8_t>& data, std::string tmp_name) const {
  std::string target = FullPath(rel);
  fs::path dir = fs::path(target).parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create folder for " + std::string(rel) + ": " + ec.message());
  if (tmp_name.empty()) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    tmp_name.assign(1, '.');
    for (int i = 0; i < 32; ++i) tmp_name += hex[rng() & 15];
    tmp_name += ".tmp";
  }
  // Placed beside the target because rename is atomic only within one file system.
  std::string tmp = (dir / tmp_name).string();
  // Callers build the message first, so errno is already turned into text before unlink can change
  // it.
  auto fail = [&](const std::string& what) {
    ::unlink(tmp.c_str());
    throw std::runtime_error(what);
  };
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + tmp + ": " + std::strerror(errno));
  size_t off = 0;
  // write may take fewer bytes than asked: with 10 bytes and a first call that takes 4, off
  // becomes 4 and the next call offers the remaining 6.
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      // Interrupted by a signal before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      // Saved because close may overwrite errno.
      int err = errno;
      ::close(fd);
      fail("cannot write " + tmp + ": " + std::strerror(err));
    }
    off += static_cast<size_t>(n);
  }
  try {
    if (fault_hook) fault_hook("written");
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  // The data must reach the device before the rename; otherwise a crash could leave the target's
  // name on incomplete content.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fail("cannot flush " + tmp + ": " + std::strerror(err));
  }
  if (::close(fd) != 0) fail("cannot close " + tmp + ": " + std::strerror(errno));
  try {
    // The descriptor is already closed here, so the handler only removes the temporary file.
    if (fault_hook) fault_hook("flushed");
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) fail("cannot replace " + target + ": " + std::strerror(errno));
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure to open the folder is not reported: the target already holds the new data.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace eng
