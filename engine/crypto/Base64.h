#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict decoding: the length must be a multiple of 4, only alphabet characters, padding only at
// the end and with zero trailing bits. Throws CryptoError otherwise.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace engine
