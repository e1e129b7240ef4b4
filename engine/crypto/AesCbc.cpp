/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. Both public functions share
 * one routine, which checks the key, IV and size, runs init, update and final in that order on a
 * context of its own, and returns the joined output. No state outlives a call, and a failed check
 * or OpenSSL call leaves as a CryptoError.
 */
#include "engine/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/crypto/CryptoError.h"

namespace engine {
namespace {

constexpr size_t kBlock = 16;

const EVP_CIPHER* CipherForKey(size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CryptoError("AES: key must be 16, 24 or 32 bytes, not " + std::to_string(keySize));
    }
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         std::span<const uint8_t> input) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (iv.size() != kBlock)
        throw CryptoError("AES: IV must be 16 bytes, not " + std::to_string(iv.size()));
    // EVP lengths are int, so the input and the output, up to one block longer, both have to fit
    // in one.
    if (input.size() > static_cast<size_t>(INT_MAX) - kBlock)
        throw CryptoError("AES: input too large");
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("AES: cannot set up the cipher");
    // PKCS#7 adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32, so one spare block is
    // enough.
    std::vector<uint8_t> out(input.size() + kBlock);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError("AES: cipher failed");
    int tail = 0;
    // When decrypting, update holds back the last block; this call checks and strips its padding,
    // so the output counts only once it succeeds.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw CryptoError(encrypt ? "AES: cipher failed" : "AES: bad padding or length of the cipher text");
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

}  // namespace

std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain) {
    return Run(true, key, iv, plain);
}

std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher) {
    // Empty input passes as zero blocks and is refused by the final step in Run, since padded text
    // has at least one block.
    if (cipher.size() % kBlock != 0)
        throw CryptoError("AES: cipher text is not a whole number of blocks");
    return Run(false, key, iv, cipher);
}

}  // namespace engine
