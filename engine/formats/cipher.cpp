/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. Both public functions only
 * convert their arguments and pick a direction; one shared routine checks the key and IV sizes,
 * owns the context and runs the init, update and final steps in that order.
 */
#include "engine/formats/cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/core/numtext.h"

namespace eng {

namespace {

std::vector<uint8_t> Run(bool encrypt, const uint8_t* in, size_t n, std::string_view key, std::string_view iv) {
  if (key.size() != 16 || iv.size() != 16)
    throw std::invalid_argument("AES-128 needs a key and an IV of 16 bytes each");
  // The deleter frees the context on every exit, the throwing ones included.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("The cipher cannot be set up");
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("The cipher cannot be set up");
  // Leaves room for output beyond n: a 16-byte plain text becomes 32 bytes, because padding then
  // adds a full block.
  std::vector<uint8_t> out(n + 32);
  int len = 0, tail = 0;
  // The || runs the update first, so len is set before it offsets the final write.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &len, in, static_cast<int>(n)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1)
    throw FormatError("The cipher text does not decrypt");
  out.resize(static_cast<size_t>(len + tail));
  return out;
}

}  // namespace

std::vector<uint8_t> Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return Run(true, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), key, iv);
}

std::vector<uint8_t> Aes128CbcDecrypt(const std::vector<uint8_t>& cipher, std::string_view key, std::string_view iv) {
  return Run(false, cipher.data(), cipher.size(), key, iv);
}

}  // namespace eng
