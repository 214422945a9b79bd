/*
 * Checks the binary envelope around a save text by building the expected records by hand and
 * comparing them with the writer's bytes. The helpers below put together header, library and class
 * records; a test then adds the value record and the end byte. The reader is run on the same
 * streams, on foreign names and ids, and on damaged copies, which must raise an EnvelopeError. The
 * simpler form with a bare string in place of a class comes last.
 */
#include "engine/formats/envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Little helpers to spell expected streams byte by byte.
void Put(std::vector<uint8_t>& v, std::initializer_list<int> bytes) {
  for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
}
void PutInt(std::vector<uint8_t>& v, int32_t x) {
  // Lowest byte first: 2 becomes 02 00 00 00 and -1 becomes FF FF FF FF. The cast to unsigned
  // keeps the shift free of sign bits.
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i)));
}
void PutShortString(std::vector<uint8_t>& v, std::string_view s) {  // under 128 bytes
  // One length byte is enough below 128; from there on the high bit would mean that another byte
  // follows.
  v.push_back(static_cast<uint8_t>(s.size()));
  v.insert(v.end(), s.begin(), s.end());
}

std::vector<uint8_t> Header(int32_t root) {
  // One byte and four integers, 17 bytes in all. The offsets in the rejection test count on this
  // size.
  std::vector<uint8_t> v;
  Put(v, {0});
  PutInt(v, root);
  PutInt(v, -1);
  PutInt(v, 1);
  PutInt(v, 0);
  return v;
}

// The whole envelope up to the member value, with a chosen library name and ids.
std::vector<uint8_t> ClassPart(std::string_view library, int32_t lib_id, int32_t obj_id) {
  // The object id appears in the header and again in the class record, the library id in the
  // library record and again at the end of the class record. Each pair has to agree.
  std::vector<uint8_t> v = Header(obj_id);
  Put(v, {12});
  PutInt(v, lib_id);
  PutShortString(v, library);
  Put(v, {5});
  PutInt(v, obj_id);
  PutShortString(v, "FileDataX");
  PutInt(v, 1);
  PutShortString(v, "file_data");
  Put(v, {1});  // String, no further type information
  PutInt(v, lib_id);
  return v;
}

TEST(Envelope, WritesTheExactRecordStream) {
  std::vector<uint8_t> expect = ClassPart(kEnvelopeLibraryName, 2, 1);
  Put(expect, {6});
  PutInt(expect, 3);
  PutShortString(expect, "abc,1,");
  Put(expect, {11});
  EXPECT_EQ(WriteEnvelope(std::string("abc,1,")), expect);
  EXPECT_EQ(ReadEnvelope(expect), "abc,1,");

  std::vector<uint8_t> null_expect = ClassPart(kEnvelopeLibraryName, 2, 1);
  // A null value is the single byte 10 with no id or length, followed by the end byte 11.
  Put(null_expect, {10, 11});
  EXPECT_EQ(WriteEnvelope(std::nullopt), null_expect);
  EXPECT_EQ(ReadEnvelope(null_expect), std::nullopt);

  // Null and empty stay apart.
  const std::optional<std::string> empty = ReadEnvelope(WriteEnvelope(std::string()));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, "");
}

TEST(Envelope, LengthPrefixIsSevenBitVariable) {
  // The low seven bits of 200 are 72, and 72 + 128 = 0xC8 marks that more follows; 200 >> 7 leaves
  // 1 for the second byte.
  const std::string text(200, 'x');  // 200 = 0xC8: two prefix bytes, 0xC8 0x01
  const std::vector<uint8_t> bytes = WriteEnvelope(text);
  // The part before the value does not depend on the text, so its length is where the value record
  // starts. One kind byte and a four-byte id put the length prefix at value_at + 5.
  const size_t value_at = ClassPart(kEnvelopeLibraryName, 2, 1).size();
  ASSERT_EQ(bytes.size(), value_at + 1 + 4 + 2 + 200 + 1);
  EXPECT_EQ(bytes[value_at], 6);
  EXPECT_EQ(bytes[value_at + 5], 0xC8);
  EXPECT_EQ(bytes[value_at + 6], 0x01);
  EXPECT_EQ(bytes.back(), 11);
  EXPECT_EQ(ReadEnvelope(bytes), text);

  // Multi-byte UTF-8: the prefix counts bytes, not characters.
  const std::string utf8 = "存档,Vizu,é";
  const std::vector<uint8_t> u = WriteEnvelope(utf8);
  // Nine characters but 14 bytes.
  EXPECT_EQ(u[value_at + 5], utf8.size());
  EXPECT_EQ(ReadEnvelope(u), utf8);

  const std::string big(70000, 'q');  // three prefix bytes
  EXPECT_EQ(ReadEnvelope(WriteEnvelope(big)), big);
}

TEST(Envelope, AcceptsForeignLibraryNamesAndIds) {
  // Ids 7, 4 and 9 instead of the writer's 2, 1 and 3: the reader has to take them from the
  // stream.
  std::vector<uint8_t> v =
      ClassPart("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", 7, 4);
  Put(v, {6});
  PutInt(v, 9);
  PutShortString(v, "saved");
  Put(v, {11});
  EXPECT_EQ(ReadEnvelope(v), "saved");
}

TEST(Envelope, RejectsAnythingElse) {
  const std::vector<uint8_t> good = WriteEnvelope(std::string("0,1,2,"));
  std::vector<std::vector<uint8_t>> bad;
  // 16 is one byte short of the header, size - 3 cuts into the text so that its length prefix
  // promises too much, and size - 1 lacks the end byte.
  for (size_t n : {size_t{0}, size_t{1}, size_t{16}, size_t{40}, good.size() - 3, good.size() - 1}) {
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));  // truncated files
  }
  // Changes one byte in a fresh copy, so each entry fails for one reason.
  auto patched = [&](size_t at, uint8_t b) {
    std::vector<uint8_t> v = good;
    v[at] = b;
    bad.push_back(v);
  };
  // Header, kind byte and library id come before the name's length byte. The class offsets below
  // count in the same way: kind and id are 5 bytes, and the class name with its length byte is 10.
  const size_t lib_name_at = 17 + 1 + 4;
  const size_t class_at = lib_name_at + 1 + kEnvelopeLibraryName.size();
  patched(0, 1);                             // not a header record
  patched(9, 2);                             // format version 2
  patched(17, 13);                           // no library record
  patched(class_at, 4);                      // another class record kind
  patched(class_at + 6, 'Y');                // class YileDataX
  patched(class_at + 5 + 10 + 4 + 1, 'F');   // member File_data
  patched(class_at + 5 + 10 + 4 + 10, 2);    // member of type Object
  patched(good.size() - 1, 0);               // no end record
  bad.push_back(WriteBareString("0,1,2,"));  // a bare string is not an envelope
  std::string_view not_save = "PK\x03\x04 just some other file";
  bad.emplace_back(not_save.begin(), not_save.end());
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      ReadEnvelope(bad[i]);
      ADD_FAILURE() << "accepted";
    } catch (const EnvelopeError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("not a valid envelope: ", 0), 0u) << e.what();
    }
  }
}

TEST(Envelope, BareString) {
  std::vector<uint8_t> expect = Header(1);
  // The string is itself the root object, so its id matches the header's and no library or class
  // record comes between.
  Put(expect, {6});
  PutInt(expect, 1);
  PutShortString(expect, "a,b,");
  Put(expect, {11});
  EXPECT_EQ(WriteBareString("a,b,"), expect);
  EXPECT_EQ(ReadBareString(expect), "a,b,");
  const std::string long_text(300, 'z');
  EXPECT_EQ(ReadBareString(WriteBareString(long_text)), long_text);
  EXPECT_THROW(ReadBareString(WriteEnvelope(std::string("a"))), EnvelopeError);
  std::vector<uint8_t> cut = WriteBareString(long_text);
  // Removes the end byte and the last character of the text.
  cut.resize(cut.size() - 2);
  EXPECT_THROW(ReadBareString(cut), EnvelopeError);
}

}  // namespace
}  // namespace eng
