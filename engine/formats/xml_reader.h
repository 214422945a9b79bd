#pragma once
// Forward-only XML reader (no document tree), node by node in file order.
//
// White space between elements is a node of its own (type Whitespace), so a reader that steps over
// "the line break and the next element" advances exactly two nodes. An element written as an empty
// element (<objectgroup name="x"/>) has no end-element node; IsEmptyElement tells.
// A malformed document throws FormatError naming the line, never prints anything: whatever the
// XML library reports while the reader works (its generic channel included) ends up in that error.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/numtext.h"

namespace eng {

enum class XmlNodeType {
  None = 0,
  Element = 1,
  Attribute = 2,
  Text = 3,
  CData = 4,
  EntityReference = 5,
  Entity = 6,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
  DocumentFragment = 11,
  Notation = 12,
  Whitespace = 13,  // also the parser's "significant whitespace": both are reported as this one
  EndElement = 15,
  EndEntity = 16,
};

class XmlReader {
 public:
  // The reader keeps its own copy of the document.
  explicit XmlReader(std::string text);
  explicit XmlReader(std::span<const uint8_t> bytes);
  // A file's bytes, taken over rather than copied.
  explicit XmlReader(std::vector<uint8_t>&& bytes);
  ~XmlReader();
  XmlReader(XmlReader&&) noexcept;
  XmlReader& operator=(XmlReader&&) noexcept;
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Moves to the next node; false at the end of the document. Throws FormatError on bad XML.
  bool Read();
  // True once Read has answered false.
  bool Eof() const { return eof_; }

  XmlNodeType NodeType() const;
  bool IsElement() const { return NodeType() == XmlNodeType::Element; }
  bool IsEndElement() const { return NodeType() == XmlNodeType::EndElement; }
  bool IsWhitespace() const { return NodeType() == XmlNodeType::Whitespace; }
  // An element with the given name (compared exactly).
  bool IsElement(std::string_view name) const { return IsElement() && Name() == name; }
  bool IsEndElement(std::string_view name) const { return IsEndElement() && Name() == name; }

  // Qualified name of an element or end element ("#text" for text nodes, empty before the first
  // Read). Stays valid as long as the reader lives.
  std::string_view Name() const;
  // Nesting depth: the root element is 0, its children 1, ...
  int Depth() const;
  // True on an element written as <name .../>: no end-element node follows.
  bool IsEmptyElement() const;
  // Text of a text, CDATA, white-space or comment node; empty for elements.
  std::string Value() const;
  bool HasAttributes() const;

  // Attributes of the current element: missing -> std::nullopt / empty text.
  std::optional<std::string> GetAttribute(std::string_view name) const;
  std::string Attribute(std::string_view name) const { return GetAttribute(name).value_or(std::string()); }

  // On an element: its text content (text and CDATA joined, comments skipped); the reader then
  // stands on the node after the element's end tag. Child elements throw FormatError.
  std::string ReadElementContentAsString();
  // On an element: skips it with all its content (the reader stands on the node after it);
  // on any other node: same as Read. Returns false at the end of the document.
  bool Skip();

  // Line of the current node in the document (1-based; 0 when unknown).
  int LineNumber() const;

 private:
  void Open(const char* data, size_t size);
  [[noreturn]] void ThrowParseError(const char* fallback) const;
  struct Impl;
  class ErrorRoute;
  std::unique_ptr<Impl> impl_;
  bool eof_ = false;
};

}  // namespace eng
