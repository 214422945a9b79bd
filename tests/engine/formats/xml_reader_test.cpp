#include "engine/formats/xml_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/formats/base64.h"
#include "engine/formats/xml_escape.h"
#include "engine/formats/zlib_stream.h"

namespace eng {
namespace {

// The node sequence in short form: an element by its name ("objectgroup/>" when written empty), an
// end element as "/name", white space as "_", text as "t", each with its depth.
std::string Trace(XmlReader& r) {
  std::string out;
  while (r.Read()) {
    if (!out.empty()) out += ' ';
    switch (r.NodeType()) {
      case XmlNodeType::Element:
        out += std::string(r.Name()) + (r.IsEmptyElement() ? "/>" : "");
        break;
      case XmlNodeType::EndElement:
        out += "/" + std::string(r.Name());
        break;
      case XmlNodeType::Whitespace:
        out += "_";
        break;
      case XmlNodeType::Text:
        out += "t";
        break;
      default:
        out += "?" + std::to_string(static_cast<int>(r.NodeType()));
    }
    out += std::to_string(r.Depth());
  }
  return out;
}

TEST(XmlReader, LayerWrittenWithLineBreaks) {
  XmlReader r(
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<map width=\"4\" height=\"2\">\n"
                  " <layer name=\"front_1\">\n"
                  "  <properties>\n"
                  "   <property name=\"ql\" value=\"B_1\"/>\n"
                  "  </properties>\n"
                  "  <data encoding=\"base64\" compression=\"zlib\">\n"
                  "   eJw=\n"
                  "  </data>\n"
                  " </layer>\n"
                  "</map>\n"));
  EXPECT_EQ(
      Trace(r),
      "map0 _1 layer1 _2 properties2 _3 property/>3 _3 /properties2 _2 data2 t3 /data2 _2 /layer1 _1 /map0");
  EXPECT_TRUE(r.Eof());
}

TEST(XmlReader, LayerWrittenOnOneLine) {
  XmlReader r(std::string("<map><layer name=\"back\"><data>eJw=</data></layer></map>"));
  EXPECT_EQ(Trace(r), "map0 layer1 data2 t3 /data2 /layer1 /map0");
}

TEST(XmlReader, TwoNodesPastTheStartTagReachTheNextElement) {
  // What the level reader relies on: start tag, line break, next element.
  XmlReader r(std::string("<map>\n <layer name=\"front\">\n  <data>eJw=</data>\n </layer>\n</map>"));
  while (r.Read() && !r.IsElement("layer")) {
  }
  ASSERT_TRUE(r.IsElement("layer"));
  EXPECT_EQ(r.Attribute("name"), "front");
  ASSERT_TRUE(r.Read());
  EXPECT_TRUE(r.IsWhitespace());
  ASSERT_TRUE(r.Read());
  EXPECT_TRUE(r.IsElement("data"));
  EXPECT_EQ(r.ReadElementContentAsString(), "eJw=");
  // The reader now stands on the node after </data>.
  EXPECT_TRUE(r.IsWhitespace());
  ASSERT_TRUE(r.Read());
  EXPECT_TRUE(r.IsEndElement("layer"));
}

TEST(XmlReader, EmptyObjectGroupHasNoEndTag) {
  XmlReader r(std::string(
      "<map>\n"
      " <objectgroup name=\"meta\"/>\n"
      " <objectgroup name=\"objects_a\">\n"
      "  <object name=\"door\" type=\"id=1;to=town\" x=\"16\" y=\"32.5\" width=\"16\" height=\"16\"/>\n"
      " </objectgroup>\n"
      "</map>"));
  EXPECT_EQ(Trace(r), "map0 _1 objectgroup/>1 _1 objectgroup1 _2 object/>2 _2 /objectgroup1 _1 /map0");

  XmlReader again(
      std::string("<map><objectgroup name=\"meta\"/><objectgroup name=\"zones\"></objectgroup></map>"));
  std::vector<std::string> groups;
  while (again.Read()) {
    if (again.IsElement("objectgroup"))
      groups.push_back(again.Attribute("name") + (again.IsEmptyElement() ? "/" : ""));
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"meta/", "zones"}));
}

TEST(XmlReader, AttributesAndText) {
  XmlReader r(std::string("<o name=\"a&amp;b\" x=\"-3.5\"><t>x <![CDATA[<y>]]> z</t><e/><c><d/></c></o>"));
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.GetAttribute("name"), "a&b");
  EXPECT_EQ(r.Attribute("x"), "-3.5");
  EXPECT_EQ(r.GetAttribute("type"), std::nullopt);
  EXPECT_EQ(r.Attribute("type"), "");
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.ReadElementContentAsString(), "x <y> z");
  EXPECT_TRUE(r.IsElement("e"));
  EXPECT_EQ(r.ReadElementContentAsString(), "");  // empty element: nothing, and moved past it
  EXPECT_TRUE(r.IsElement("c"));
  EXPECT_THROW(r.ReadElementContentAsString(), FormatError);
}

TEST(XmlReader, AttributeLookupsFollowTheParsersRules) {
  // The same element with and without a document type that gives a default.
  const std::string element =
      "<o xmlns:q=\"urn:q\" q:x=\"ns\" x=\"plain\" empty=\"\" ch=\"&#65;&#x42;&lt;\" q:only=\"1\"/>";
  for (bool dtd : {true, false}) {
    SCOPED_TRACE(dtd ? "with a DTD" : "without a DTD");
    XmlReader r((dtd ? "<!DOCTYPE o [<!ATTLIST o dflt CDATA \"from-dtd\">]>" : "") + element);
    while (r.Read() && !r.IsElement("o")) {
    }
    ASSERT_TRUE(r.IsElement("o"));
    EXPECT_EQ(r.GetAttribute("x"), "plain");
    EXPECT_EQ(r.GetAttribute("q:x"), "ns");
    EXPECT_EQ(r.GetAttribute("only"), std::nullopt);  // only in a namespace
    EXPECT_EQ(r.GetAttribute("empty"), "");
    EXPECT_EQ(r.GetAttribute("ch"), "AB<");
    // A default the document type gives.
    EXPECT_EQ(r.GetAttribute("dflt"), dtd ? std::optional<std::string>("from-dtd") : std::nullopt);
    EXPECT_EQ(r.GetAttribute("xmlns"), std::nullopt);
    EXPECT_EQ(r.GetAttribute(""), std::nullopt);
    EXPECT_EQ(r.GetAttribute("xx"), std::nullopt);  // names that start alike, longer and shorter
    EXPECT_EQ(r.GetAttribute("emp"), std::nullopt);
  }
}

// An escaped text read back from the attribute it was written into: markup characters always come
// back; a raw line break or tab reads as a space, a kept one as itself, and a control character
// XML cannot hold is left out when kept (written raw, it makes the document malformed).
TEST(XmlAttributeEscaped, ReadsBackThroughTheReader) {
  struct Case {
    std::string text;
    XmlBreaks breaks;
    std::string escaped, read_back;
  };
  const std::vector<Case> cases{
      {"a&b<c>\"d'", XmlBreaks::kRaw, "a&amp;b&lt;c&gt;&quot;d'", "a&b<c>\"d'"},
      {"a&b<c>\"d'", XmlBreaks::kKept, "a&amp;b&lt;c&gt;&quot;d'", "a&b<c>\"d'"},
      {"one\ntwo\tthree\rfour", XmlBreaks::kRaw, "one\ntwo\tthree\rfour", "one two three four"},
      {"one\ntwo\tthree\rfour", XmlBreaks::kKept, "one&#10;two&#9;three&#13;four", "one\ntwo\tthree\rfour"},
      {std::string("x\x01y\x1fz", 5), XmlBreaks::kKept, "xyz", "xyz"},
      {"", XmlBreaks::kKept, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    const std::string escaped = XmlAttributeEscaped(c.text, c.breaks);
    EXPECT_EQ(escaped, c.escaped);
    XmlReader r("<o v=\"" + escaped + "\"/>");
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.GetAttribute("v"), c.read_back);
  }
}

TEST(XmlReader, SkipPassesAWholeElement) {
  XmlReader r(std::string("<map><tileset><image source=\"a.png\"/></tileset><layer/></map>"));
  ASSERT_TRUE(r.Read());
  ASSERT_TRUE(r.Read());
  ASSERT_TRUE(r.IsElement("tileset"));
  ASSERT_TRUE(r.Skip());
  EXPECT_TRUE(r.IsElement("layer"));
}

TEST(XmlReader, ParseErrorNamesTheLine) {
  struct Case {
    const char* doc;
    const char* expect;
  } cases[] = {
      {"<map>\n <layer name=\"a\">\n  <data>x</data>\n</map>\n", "XML error at line 4"},
      {"<map>\n\n <object x=\"1\" x=\"2\"/>\n</map>", "XML error at line 3"},
      {"<map>\n <object x=1/>\n</map>", "XML error at line 2"},
      {"", "no root element"},
  };
  // Given as a text and as a file's bytes taken over.
  for (bool as_bytes : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.doc) + (as_bytes ? " (bytes)" : " (text)"));
      testing::internal::CaptureStderr();
      try {
        std::string doc(c.doc);
        XmlReader r = as_bytes ? XmlReader(std::vector<uint8_t>(doc.begin(), doc.end())) : XmlReader(doc);
        while (r.Read()) {
        }
        ADD_FAILURE() << "no error";
      } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      }
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // nothing printed by the parser
    }
}

// Input the library cannot even decode (UCS-4 text, a cut-off UTF-16 document) is reported through
// the library's channels beside the reader's own handler: it must reach the error, not stderr.
TEST(XmlReader, EncodingFailuresAreInTheErrorNotOnStderr) {
  const std::vector<std::string> docs = {
      std::string("<\0\0\0a\0\0\0/\0\0\0>\0\0\0", 16),
      std::string("\0\0\xfe\xff\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 20),
      std::string("<\0\0\0a\0\0\0/\0\0\0>\0\0", 15),
      std::string("\xff\xfe<\0m\0a\0p\0", 10),
      "<?xml version=\"1.0\" encoding=\"UCS4\"?><map/>",
  };
  for (size_t i = 0; i < docs.size(); ++i) {
    SCOPED_TRACE(i);
    testing::internal::CaptureStderr();
    std::string error;
    try {
      XmlReader r{docs[i]};
      while (r.Read()) {
      }
    } catch (const FormatError& e) {
      error = e.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error.rfind("XML error at line ", 0), 0u) << error;
  }
  // what the library said is the error's text
  try {
    XmlReader r{docs[0]};
    while (r.Read()) {
    }
    ADD_FAILURE() << "no error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("input conversion failed"), std::string::npos) << e.what();
  }
}

TEST(XmlReader, TileLayerDecodesFromTheDocument) {
  // 3 x 2 ids as the editor writes them: little-endian 32-bit, zlib, Base64 wrapped over lines.
  const std::vector<uint32_t> ids = {1, 0, 0x80000005u, 7, 0x20000002u, 0xFFFFFFFFu};
  std::vector<uint8_t> raw;
  for (uint32_t id : ids) {
    for (int i = 0; i < 4; ++i) raw.push_back(static_cast<uint8_t>(id >> (8 * i)));
  }
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> z(size);
  ASSERT_EQ(compress2(z.data(), &size, raw.data(), raw.size(), 9), Z_OK);
  z.resize(size);
  std::string b64 = Base64Encode(z);
  std::string wrapped;
  for (size_t i = 0; i < b64.size(); i += 8) wrapped += "\n   " + b64.substr(i, 8);
  XmlReader r("<map>\n <layer name=\"front\">\n  <data encoding=\"base64\" compression=\"zlib\">" + wrapped +
              "\n  </data>\n </layer>\n</map>\n");
  while (r.Read() && !r.IsElement("data")) {
  }
  std::vector<uint8_t> bytes = Base64Decode(r.ReadElementContentAsString());
  InflateStream in(bytes);
  for (uint32_t id : ids) EXPECT_EQ(in.ReadUInt32LE(), id);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
}  // namespace eng
