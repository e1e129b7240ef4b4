#pragma once
#include <stdexcept>

namespace engine {

// Raised by the ciphers and encodings for bad input (a wrong key length, bad padding, bad Base64).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
