#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// AES in CBC mode with PKCS#7 padding. The key length picks AES-128/192/256 (16, 24 or 32 bytes);
// the IV is 16 bytes. Throws CryptoError on a wrong key or IV length and, when decrypting, on
// a cipher text that is not whole blocks or whose padding is wrong.
std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain);
std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher);

}  // namespace engine
