/*
 * Wraps a text in a small binary record stream and reads it back. The stream is a header, then
 * either library and class records holding one string member or a bare string record, and last an
 * end record. Writing appends to a growing buffer; reading moves one position forward through a
 * borrowed span and throws EnvelopeError at the first part that does not fit. Write and read calls
 * must keep the same order, since fields are recognised by their place.
 */
#include "engine/formats/envelope.h"

#include <climits>
#include <cstring>

namespace eng {
namespace {

// Record types of the format.
enum : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
};
constexpr uint8_t kBinaryTypeString = 1;
// Both names are written into the stream and compared exactly on reading, so a change here makes
// existing envelopes unreadable.
constexpr std::string_view kClassName = "FileDataX";
constexpr std::string_view kMemberName = "file_data";

class Writer {
 public:
  void Byte(uint8_t b) { out.push_back(b); }
  // Low byte first whatever the machine's byte order; -1 becomes FF FF FF FF.
  void Int32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Length-prefixed UTF-8: the byte count in 7-bit groups, low group first, high bit = more follows.
  void String(std::string_view s) {
    // Keeps the length within 31 bits, the most the reader accepts.
    if (s.size() > static_cast<size_t>(INT32_MAX)) throw FormatError("text too long for an envelope");
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      // A length of 300 gives AC 02: its low seven bits, 2C, with the high bit set, then 300 >> 7
      // = 2.
      out.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    out.push_back(static_cast<uint8_t>(n));
    const size_t at = out.size();
    out.resize(at + s.size());
    if (!s.empty()) std::memcpy(out.data() + at, s.data(), s.size());
  }
  void Header(int32_t root_id) {
    Byte(kSerializedStreamHeader);
    Int32(root_id);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
  }
  std::vector<uint8_t> out;
};

[[noreturn]] void Invalid(const std::string& why) { throw EnvelopeError("not a valid envelope: " + why); }

// Keeps pos <= bytes.size() at all times, so bytes.size() - pos cannot wrap below zero. The what
// arguments name the part being read for the error text. The span is not a copy, so its bytes must
// outlive the reader.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : bytes(b) {}
  uint8_t Byte(const char* what) {
    if (pos >= bytes.size()) Invalid(std::string("the data ends inside ") + what);
    return bytes[pos++];
  }
  int32_t Int32(const char* what) {
    if (bytes.size() - pos < 4) Invalid(std::string("the data ends inside ") + what);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{bytes[pos + i]} << (8 * i);
    pos += 4;
    return static_cast<int32_t>(u);
  }
  std::string String(const char* what) {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = Byte(what);
      // The fifth group may fill only bits 28 to 30, so n cannot exceed INT32_MAX.
      if (i == 4 && (b & 0xF8)) Invalid(std::string("bad length of ") + what);
      n |= uint32_t{b & 0x7Fu} << (7 * i);
      if (!(b & 0x80)) break;
      if (i == 4) Invalid(std::string("bad length of ") + what);
    }
    // Checked before the string is built, so a huge stated length neither allocates memory nor
    // reads past the end.
    if (n > bytes.size() - pos) Invalid(std::string("the data ends inside ") + what);
    std::string s(reinterpret_cast<const char*>(bytes.data() + pos), n);
    pos += n;
    return s;
  }
  // Header record; returns the root id.
  int32_t Header() {
    if (Byte("the header") != kSerializedStreamHeader) Invalid("no serialisation header");
    int32_t root = Int32("the header");
    Int32("the header");  // header id: any
    int32_t major = Int32("the header");
    int32_t minor = Int32("the header");
    if (major != 1 || minor != 0) Invalid("unknown format version");
    return root;
  }
  void End() {
    if (Byte("the end record") != kMessageEnd) Invalid("no end record after the text");
  }
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

}  // namespace

// Null and empty text stay distinct: no text becomes a lone null record, an empty text a string
// record of length 0.
std::vector<uint8_t> WriteEnvelope(const std::optional<std::string>& text) {
  Writer w;
  w.out.reserve((text ? text->size() : 0) + 140);
  w.Header(1);
  w.Byte(kBinaryLibrary);
  w.Int32(2);
  w.String(kEnvelopeLibraryName);
  w.Byte(kClassWithMembersAndTypes);
  w.Int32(1);  // object id
  w.String(kClassName);
  w.Int32(1);  // member count
  w.String(kMemberName);
  w.Byte(kBinaryTypeString);  // a string member carries no further type information
  w.Int32(2);                 // library id
  if (text) {
    w.Byte(kBinaryObjectString);
    w.Int32(3);
    w.String(*text);
  } else {
    w.Byte(kObjectNull);
  }
  w.Byte(kMessageEnd);
  // w.out is a member, not a local variable, so without std::move the return would copy the
  // buffer.
  return std::move(w.out);
}

// Accepts other id numbers than the writer's as long as they agree: the class record must carry
// the header's root id and name the library id read just before it.
std::optional<std::string> ReadEnvelope(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  const int32_t root = r.Header();
  if (r.Byte("the library record") != kBinaryLibrary) Invalid("no library record");
  const int32_t library = r.Int32("the library record");
  // Read only to move past it; the name is not compared.
  r.String("the library name");
  if (r.Byte("the class record") != kClassWithMembersAndTypes) Invalid("no class record");
  const int32_t object = r.Int32("the class record");
  if (object != root) Invalid("the class record is not the root object");
  if (r.String("the class name") != kClassName) Invalid("the class is not FileDataX");
  if (r.Int32("the class record") != 1) Invalid("FileDataX must have exactly one member");
  if (r.String("the member name") != kMemberName) Invalid("the member is not file_data");
  if (r.Byte("the member type") != kBinaryTypeString) Invalid("the member file_data is not a string");
  if (r.Int32("the class record") != library) Invalid("the class names an unknown library");
  std::optional<std::string> text;
  switch (r.Byte("the member value")) {
    case kBinaryObjectString: {
      const int32_t id = r.Int32("the string record");
      // The writer uses 1 for the object and 3 for the string; equal ids would make two records
      // claim one identity.
      if (id == object) Invalid("the string reuses the object id of the class record");
      text = r.String("the text");
      break;
    }
    case kObjectNull:
      break;
    default:
      Invalid("the member value is neither a string nor null");
  }
  r.End();
  return text;
}

std::vector<uint8_t> WriteBareString(std::string_view text) {
  Writer w;
  w.out.reserve(text.size() + 30);
  w.Header(1);
  w.Byte(kBinaryObjectString);
  w.Int32(1);
  w.String(text);
  w.Byte(kMessageEnd);
  return std::move(w.out);
}

// Here the string itself must carry the root id, and a null record is rejected.
std::string ReadBareString(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  const int32_t root = r.Header();
  if (r.Byte("the string record") != kBinaryObjectString) Invalid("no string record");
  if (r.Int32("the string record") != root) Invalid("the string is not the root object");
  std::string text = r.String("the text");
  r.End();
  return text;
}

}  // namespace eng
