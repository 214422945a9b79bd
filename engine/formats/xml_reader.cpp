#include "engine/formats/xml_reader.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
// A library message on one line: line breaks become blanks, trailing blanks go.
std::string OneLine(std::string msg) {
  for (char& c : msg)
    if (c == '\n' || c == '\r') c = ' ';
  while (!msg.empty() && msg.back() == ' ') msg.pop_back();
  return msg;
}
}  // namespace

struct XmlReader::Impl {
  // The document: a text or a file's bytes, whichever the reader was given.
  std::string data;
  std::vector<uint8_t> bytes;
  std::string_view text;
  xmlTextReaderPtr reader = nullptr;
  // First error the parser reported (warnings are ignored).
  std::string error;
  int error_line = 0;
  // Text the library wrote through its generic error channel (kept for the error message when no
  // structured error came).
  std::string generic;

  ~Impl();

  static void OnError(void* ctx, xmlErrorPtr err) {
    auto* self = static_cast<Impl*>(ctx);
    if (!err || err->level < XML_ERR_ERROR || !self->error.empty()) return;
    std::string msg = OneLine(err->message ? err->message : "malformed XML");
    self->error = msg.empty() ? "malformed XML" : msg;
    self->error_line = err->line;
  }

  static void OnGeneric(void* ctx, const char* fmt, ...) {
    auto* self = static_cast<Impl*>(ctx);
    if (!fmt || self->generic.size() > 1000) return;
    char buf[512];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (n > 0) self->generic.append(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
  }
};

namespace {
void InitLibxmlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}
const char* Chars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
// The library's zero-ended name is `name` (which holds no zero).
bool SameName(const xmlChar* s, std::string_view name) {
  for (char c : name)
    if (*s++ != static_cast<xmlChar>(c)) return false;
  return *s == 0;
}
}  // namespace

// While it lives, everything libxml2 reports on this thread outside the reader's own error handler
// (encoding and input errors, its generic channel to stderr) goes to the reader instead.
class XmlReader::ErrorRoute {
 public:
  explicit ErrorRoute(Impl* impl)
      : structured_(xmlStructuredError),
        structured_ctx_(xmlStructuredErrorContext),
        generic_(xmlGenericError),
        generic_ctx_(xmlGenericErrorContext) {
    xmlSetStructuredErrorFunc(impl, &Impl::OnError);
    xmlSetGenericErrorFunc(impl, &Impl::OnGeneric);
  }
  ~ErrorRoute() {
    xmlSetStructuredErrorFunc(structured_ctx_, structured_);
    xmlSetGenericErrorFunc(generic_ctx_, generic_);
  }
  ErrorRoute(const ErrorRoute&) = delete;
  ErrorRoute& operator=(const ErrorRoute&) = delete;

 private:
  xmlStructuredErrorFunc structured_;
  void* structured_ctx_;
  xmlGenericErrorFunc generic_;
  void* generic_ctx_;
};

XmlReader::Impl::~Impl() {
  if (!reader) return;
  ErrorRoute route(this);
  xmlFreeTextReader(reader);
}

XmlReader::XmlReader(std::string text) : impl_(std::make_unique<Impl>()) {
  impl_->data = std::move(text);
  impl_->text = impl_->data;
  Open(impl_->data.data(), impl_->data.size());
}

XmlReader::XmlReader(std::span<const uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
  impl_->data.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  impl_->text = impl_->data;
  Open(impl_->data.data(), impl_->data.size());
}

XmlReader::XmlReader(std::vector<uint8_t>&& bytes) : impl_(std::make_unique<Impl>()) {
  impl_->bytes = std::move(bytes);
  // An empty vector may have no storage at all; the parser wants a place to read from.
  impl_->text = impl_->bytes.empty() ? std::string_view("")
                                     : std::string_view(reinterpret_cast<const char*>(impl_->bytes.data()),
                                                        impl_->bytes.size());
  Open(impl_->text.data(), impl_->text.size());
}

XmlReader::~XmlReader() = default;
XmlReader::XmlReader(XmlReader&&) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&&) noexcept = default;

void XmlReader::Open(const char* data, size_t size) {
  InitLibxmlOnce();
  if (size > static_cast<size_t>(INT_MAX)) throw FormatError("XML error: document too large");
  ErrorRoute route(impl_.get());
  // No network access, no external DTDs; white space between elements is kept as nodes.
  impl_->reader = xmlReaderForMemory(data, static_cast<int>(size), nullptr, nullptr, XML_PARSE_NONET);
  if (!impl_->reader) throw FormatError("XML error: cannot open the document");
  xmlTextReaderSetStructuredErrorHandler(impl_->reader, &Impl::OnError, impl_.get());
}

void XmlReader::ThrowParseError(const char* fallback) const {
  int line = impl_->error_line > 0 ? impl_->error_line : LineNumber();
  std::string msg = "XML error at line " + std::to_string(line) + ": ";
  if (impl_->text.find('<') == std::string_view::npos) {
    msg += "the document has no root element";
  } else {
    msg += !impl_->error.empty()     ? impl_->error
           : !impl_->generic.empty() ? OneLine(impl_->generic)
                                     : fallback;
  }
  throw FormatError(msg);
}

bool XmlReader::Read() {
  if (eof_) return false;
  ErrorRoute route(impl_.get());
  int r = xmlTextReaderRead(impl_->reader);
  if (r == 1) return true;
  if (r == 0) {
    eof_ = true;
    return false;
  }
  ThrowParseError("malformed XML");
}

bool XmlReader::Skip() {
  if (eof_) return false;
  ErrorRoute route(impl_.get());
  int r = xmlTextReaderNext(impl_->reader);
  if (r == 1) return true;
  if (r == 0) {
    eof_ = true;
    return false;
  }
  ThrowParseError("malformed XML");
}

XmlNodeType XmlReader::NodeType() const {
  if (eof_) return XmlNodeType::None;
  int t = xmlTextReaderNodeType(impl_->reader);
  if (t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) return XmlNodeType::Whitespace;
  if (t < 0 || t > static_cast<int>(XmlNodeType::EndEntity)) return XmlNodeType::None;
  return static_cast<XmlNodeType>(t);
}

std::string_view XmlReader::Name() const {
  if (eof_) return {};
  const xmlChar* n = xmlTextReaderConstName(impl_->reader);
  return n ? std::string_view(Chars(n)) : std::string_view();
}

int XmlReader::Depth() const {
  int d = eof_ ? -1 : xmlTextReaderDepth(impl_->reader);
  return d < 0 ? 0 : d;
}

bool XmlReader::IsEmptyElement() const { return !eof_ && xmlTextReaderIsEmptyElement(impl_->reader) == 1; }

std::string XmlReader::Value() const {
  if (eof_) return {};
  const xmlChar* v = xmlTextReaderConstValue(impl_->reader);
  return v ? std::string(Chars(v)) : std::string();
}

bool XmlReader::HasAttributes() const { return !eof_ && xmlTextReaderHasAttributes(impl_->reader) == 1; }

std::optional<std::string> XmlReader::GetAttribute(std::string_view name) const {
  if (eof_ || NodeType() != XmlNodeType::Element) return std::nullopt;
  // A plain attribute written as text is read in place, and one the element lacks is missing unless
  // a DTD could give it a default; everything else (a DTD, prefixed names, "xmlns", entity
  // references) goes through the parser's own lookup.
  if (name != "xmlns" && name.find(':') == std::string_view::npos &&
      name.find('\0') == std::string_view::npos) {
    if (xmlNodePtr node = xmlTextReaderCurrentNode(impl_->reader)) {
      xmlAttrPtr a = node->properties;
      for (; a; a = a->next) {
        if (a->ns || !SameName(a->name, name)) continue;
        xmlNodePtr text = a->children;
        if (text && !text->next && (text->type == XML_TEXT_NODE || text->type == XML_CDATA_SECTION_NODE) &&
            text->content)
          return std::string(Chars(text->content));
        break;
      }
      if (!a && node->type == XML_ELEMENT_NODE &&
          !(node->doc && (node->doc->intSubset || node->doc->extSubset)))
        return std::nullopt;
    }
  }
  std::string key(name);
  xmlChar* v = xmlTextReaderGetAttribute(impl_->reader, reinterpret_cast<const xmlChar*>(key.c_str()));
  if (!v) return std::nullopt;
  std::string out(Chars(v));
  xmlFree(v);
  return out;
}

std::string XmlReader::ReadElementContentAsString() {
  if (NodeType() != XmlNodeType::Element) {
    throw FormatError("XML error at line " + std::to_string(LineNumber()) +
                      ": element content asked for where no element starts");
  }
  std::string content;
  if (IsEmptyElement()) {
    Read();
    return content;
  }
  const int depth = Depth();
  const std::string name(Name());
  while (Read()) {
    switch (NodeType()) {
      case XmlNodeType::Text:
      case XmlNodeType::CData:
      case XmlNodeType::Whitespace:
        content += Value();
        break;
      case XmlNodeType::EndElement:
        if (Depth() == depth) {
          Read();
          return content;
        }
        break;
      case XmlNodeType::Element:
        throw FormatError("XML error at line " + std::to_string(LineNumber()) + ": element '" + name +
                          "' holds the child element '" + std::string(Name()) + "' where text was expected");
      default:
        break;  // comments, processing instructions
    }
  }
  return content;
}

int XmlReader::LineNumber() const {
  if (!impl_->reader) return 0;
  xmlNodePtr node = eof_ ? nullptr : xmlTextReaderCurrentNode(impl_->reader);
  long l = node ? xmlGetLineNo(node) : -1;
  if (l <= 0) l = xmlTextReaderGetParserLineNumber(impl_->reader);
  return l > 0 ? static_cast<int>(l) : 0;
}

}  // namespace eng
