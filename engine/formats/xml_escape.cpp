/*
 * Escapes text for an XML attribute in one pass, byte by byte; the breaks argument changes only
 * how control characters come out.
 */
#include "engine/formats/xml_escape.h"

namespace eng {

std::string XmlAttributeEscaped(std::string_view text, XmlBreaks breaks) {
  std::string out;
  out.reserve(text.size());
  const bool kept = breaks == XmlBreaks::kKept;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += kept ? "&#10;" : "\n";
        break;
      case '\r':
        out += kept ? "&#13;" : "\r";
        break;
      case '\t':
        out += kept ? "&#9;" : "\t";
        break;
      default:
        // The cast lets UTF-8 bytes of 0x80 and up pass; as signed chars they would be negative
        // and dropped.
        if (!kept || static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

}  // namespace eng
