#pragma once
#include <string>

// The cipher of the balance tables: AES-CBC with PKCS#7 over Base64 text. Key and IV are the
// UTF-8 bytes of the given texts; a key of 16, 24 or 32 bytes selects AES-128/192/256.
// Both functions throw engine::CryptoError on bad input (bad Base64, wrong key or IV length,
// bad padding); the caller decides what happens.
class AES {
public:
    // Base64 cipher text -> plain text, decoded as UTF-8 and trimmed of white space at both ends.
    static std::string Decrypt_CBC(const std::string& decryptStr, const std::string& aesKey,
                                   const std::string& aesIV);
    // Plain text -> Base64 cipher text (standard alphabet, padded, no line breaks).
    static std::string Encrypt_CBC(const std::string& content, const std::string& aesKey,
                                   const std::string& aesIV);
};
