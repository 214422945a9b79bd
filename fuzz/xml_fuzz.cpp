// The forward-only XML reader under every level file: node by node, with the attribute, content
// and skip calls the level builder makes. The reader reports through its errors and prints nothing:
// what it writes to the standard error stream meanwhile is a fault.
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/formats/xml_reader.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Sends the standard error stream to a scratch file while it lives; the sanitizers keep reporting
// to the real one.
class StderrCapture {
 public:
  StderrCapture() {
    static const std::string path = qmfuzz::PersistentDir() + "/xml_reader_stderr.txt";
    std::fflush(stderr);
    file_ = std::fopen(path.c_str(), "w+");
    saved_ = ::dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(saved_)));
    ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() { Restore(); }
  // What was written, after putting the stream back.
  std::string Restore() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, 2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(2)));
    ::close(saved_);
    saved_ = -1;
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    std::fclose(file_);
    return text;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StderrCapture capture;
  qmfuzz::Guarded([&] {
    eng::XmlReader reader(std::span<const uint8_t>(data, size));
    size_t n = 0;
    bool more = reader.Read();
    while (more) {
      (void)reader.NodeType();
      (void)reader.Name();
      (void)reader.Depth();
      (void)reader.LineNumber();
      (void)reader.Value();
      if (reader.IsElement()) {
        (void)reader.HasAttributes();
        (void)reader.IsEmptyElement();
        (void)reader.GetAttribute("name");
        (void)reader.Attribute("value");
        // Every third element is read as text and every fifth skipped, as the builder does with
        // <data> and with groups it does not read.
        if (n % 3 == 2) {
          (void)reader.ReadElementContentAsString();
          more = !reader.Eof();
          ++n;
          continue;
        }
        if (n % 5 == 4) {
          more = reader.Skip();
          ++n;
          continue;
        }
      }
      ++n;
      more = reader.Read();
    }
  });
  const std::string printed = capture.Restore();
  if (!printed.empty()) {
    std::fprintf(stderr, "The XML reader printed:\n%s\n", printed.c_str());
    std::abort();
  }
  return 0;
}
