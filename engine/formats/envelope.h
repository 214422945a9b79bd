#pragma once
// The save envelope: a stream in the .NET binary serialisation format (MS-NRBF) holding one object of
// the class "FileDataX" with one string member "file_data", or (error copies) a bare string.
// Save files, the settings and album files and the cloud bundle are all written this way.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/numtext.h"

namespace eng {

// Library name recorded for the class; readers accept any.
inline constexpr std::string_view kEnvelopeLibraryName =
    "Quillmere, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A stream that is not a valid envelope (or bare string). The message starts with
// "not a valid envelope: " and says what is wrong.
class EnvelopeError : public FormatError {
 public:
  using FormatError::FormatError;
};

// One FileDataX record; std::nullopt writes a null member (distinct from an empty text).
std::vector<uint8_t> WriteEnvelope(const std::optional<std::string>& text);
// The record's text (std::nullopt for a null member). Any library name and object ids are accepted
// as long as the references agree; anything else throws EnvelopeError. Bytes after the end record
// are ignored.
std::optional<std::string> ReadEnvelope(std::span<const uint8_t> bytes);

// A bare string: the header, the string object and the end record.
std::vector<uint8_t> WriteBareString(std::string_view text);
std::string ReadBareString(std::span<const uint8_t> bytes);

}  // namespace eng
