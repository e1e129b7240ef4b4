/*
 * Turns text into encrypted Base64 and back by chaining the engine's codecs; nothing is kept
 * between calls.
 */
#include "services/AES.h"

#include <span>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/serialize/Utf8.h"

namespace {

// Views the string's bytes without copying them, so the string must outlive the span.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string AES::Decrypt_CBC(const std::string& decryptStr, const std::string& aesKey,
                             const std::string& aesIV) {
    std::vector<uint8_t> cipher = engine::Base64Decode(decryptStr);
    std::vector<uint8_t> plain = engine::AesCbcDecrypt(Bytes(aesKey), Bytes(aesIV), cipher);
    // Trimming also removes white space that was encrypted: " a " comes back as "a".
    return std::string(engine::TrimWhiteSpace(engine::Utf8FromBytes(plain)));
}

std::string AES::Encrypt_CBC(const std::string& content, const std::string& aesKey,
                             const std::string& aesIV) {
    return engine::Base64Encode(engine::AesCbcEncrypt(Bytes(aesKey), Bytes(aesIV), Bytes(content)));
}
