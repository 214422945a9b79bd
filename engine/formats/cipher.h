#pragma once
// The platform's block cipher: AES-128 in CBC mode with PKCS#7 padding.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// Key and IV must be 16 bytes each; throws std::invalid_argument otherwise. Decrypt throws
// FormatError for a cipher text that does not decrypt (wrong length or padding).
std::vector<uint8_t> Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::vector<uint8_t> Aes128CbcDecrypt(const std::vector<uint8_t>& cipher, std::string_view key, std::string_view iv);

}  // namespace eng
