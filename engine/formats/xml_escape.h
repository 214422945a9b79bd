#pragma once
// Text written into an XML document (the level builder's lazy objects, the fuzz targets' rooms).
#include <string>
#include <string_view>

namespace eng {

// How XmlAttributeEscaped writes the white space a reader would change.
enum class XmlBreaks {
  kRaw,   // as it is: a raw line break or tab in an attribute reads back as a space
  kKept,  // tab, line feed and carriage return as character references, so they read back as
          // themselves; the other control characters, which XML 1.0 cannot hold, left out
};

// `text` as the value of a double-quoted XML attribute: & < > " escaped, line breaks by `breaks`.
std::string XmlAttributeEscaped(std::string_view text, XmlBreaks breaks = XmlBreaks::kRaw);

}  // namespace eng
