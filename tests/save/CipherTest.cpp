/*
 * Checks the table cipher in layers: Base64, raw AES-CBC on byte vectors, the string-level AES
 * class built over both, and the UTF-8 decoding of decrypted text. Fixed vectors and round trips
 * pin the results, malformed input must end in CryptoError, and the last AES test compares both
 * directions with the openssl program. That test needs openssl on the PATH, and shares the
 * configured key and IV with the other AES tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/serialize/Utf8.h"
#include "services/AES.h"
#include "support/TestPaths.h"

namespace {

const std::string kKey = PARKLOOP_TABLE_KEY;
const std::string kIV = PARKLOOP_TABLE_IV;

// A char such as \xff may be negative; the conversion to uint8_t wraps it to 255, so raw bytes
// survive.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The loop variable is unsigned so that byte 0xff prints as ff and not sign-extended. The buffer
// holds two digits and the terminator.
std::string Hex(const std::string& s) {
    std::string out;
    char buf[3];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Runs the openssl command line on `input` and returns its standard output.
std::string RunOpenssl(const std::string& args, const std::string& input) {
    // Lives until the function returns, so the input file's directory outlasts the child reading
    // it.
    testsupport::TempDir dir;
    auto in = dir.path() / "in";
    // The temporary stream closes at the end of this statement, so the input is fully written
    // before openssl opens the file.
    std::ofstream(in, std::ios::binary) << input;
    std::string command = "openssl enc " + args + " -in '" + in.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    char buf[4096];
    size_t n;
    // Drains the pipe to its end before pclose; waiting first could block a child that is still
    // writing.
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

// The key length picks the cipher: 16 bytes give -aes-128-cbc, 32 give -aes-256-cbc. The -A switch
// keeps the Base64 on one line without a newline, so it can be compared with Encrypt_CBC's text
// directly.
std::string OpensslArgs(const std::string& key, const std::string& iv) {
    return "-aes-" + std::to_string(key.size() * 8) + "-cbc -K " + Hex(key) + " -iv " + Hex(iv) +
           " -base64 -A";
}

TEST(Base64, EncodesAndDecodesEveryPaddingCase) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Base64Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(engine::Base64Decode(c.encoded), Bytes(c.plain)) << c.encoded;
    }
}

// Covers wrong lengths, misplaced padding, white space and the URL alphabet. Zh== has the right
// shape, but h leaves non-zero bits below the single byte it encodes; only Zg== is accepted for f.
TEST(Base64, RejectsMalformedText) {
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zm9-", "Zh==", "Zm9=Zm9v", "=Zm9", "Zm=v"}) {
        EXPECT_THROW(engine::Base64Decode(bad), engine::CryptoError) << bad;
    }
}

TEST(AesCbc, RejectsWrongKeyAndIvLengths) {
    std::vector<uint8_t> iv(16), plain = Bytes("x");
    // The valid sizes 16, 24 and 32 are left out. The IV is valid here, so only the key can cause
    // the error.
    for (size_t keySize : {0, 8, 15, 17, 31, 33, 64}) {
        std::vector<uint8_t> key(keySize);
        EXPECT_THROW(engine::AesCbcEncrypt(key, iv, plain), engine::CryptoError) << keySize;
    }
    std::vector<uint8_t> key(16), shortIv(15);
    EXPECT_THROW(engine::AesCbcEncrypt(key, shortIv, plain), engine::CryptoError);
}

TEST(AesCbc, RejectsBrokenCipherText) {
    std::vector<uint8_t> key(16, 'k'), iv(16, 'i');
    // The text has 15 bytes, so padding fills exactly one block; dropping a byte leaves 15, which
    // is no whole number of blocks.
    auto cipher = engine::AesCbcEncrypt(key, iv, Bytes("some table text"));
    auto truncated = cipher;
    truncated.pop_back();
    EXPECT_THROW(engine::AesCbcDecrypt(key, iv, truncated), engine::CryptoError);
    EXPECT_THROW(engine::AesCbcDecrypt(key, iv, {}), engine::CryptoError);
    // CBC has no check of the key itself: a wrong key shows up only as malformed padding. These
    // fixed values produce that, but another key or text could by chance decrypt to well-formed
    // padding, so change them with care.
    std::vector<uint8_t> otherKey(16, 'K');
    EXPECT_THROW(engine::AesCbcDecrypt(otherKey, iv, cipher), engine::CryptoError);
}

TEST(AES, RoundTripTrimsWhiteSpaceAtBothEnds) {
    struct Case {
        std::string content, expected;
    } cases[] = {
        {"", ""},
        {"a,b,c\nint,int,int\n1,2,3\n", "a,b,c\nint,int,int\n1,2,3"},
        {"  \t\r\n inner  space \r\n", "inner  space"},
        {"exactly sixteen!", "exactly sixteen!"},
        {"\u3000\u00a0中文 text\u2003", "中文 text"},
        {"line\r\nwith CR\r", "line\r\nwith CR"},
    };
    // The trimming is Decrypt_CBC's work, and it includes Unicode spaces such as U+3000. The
    // 16-character case needs a whole extra block of padding.
    for (const auto& c : cases) {
        std::string cipher = AES::Encrypt_CBC(c.content, kKey, kIV);
        EXPECT_EQ(AES::Decrypt_CBC(cipher, kKey, kIV), c.expected);
    }
}

TEST(AES, AcceptsEveryAesKeySizeAndRejectsOthers) {
    for (std::string key :
         {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
        EXPECT_EQ(AES::Decrypt_CBC(AES::Encrypt_CBC("value", key, kIV), key, kIV), "value");
    }
    EXPECT_THROW(AES::Encrypt_CBC("value", "short", kIV), engine::CryptoError);
    // A key of 16 characters that are not all ASCII is more than 16 UTF-8 bytes.
    EXPECT_THROW(AES::Encrypt_CBC("value", "ключ0123456789ab", kIV), engine::CryptoError);
}

TEST(AES, DecryptRejectsBadInput) {
    std::string good = AES::Encrypt_CBC("content", kKey, kIV);
    // The four calls fail for different reasons: the Base64 text, the padding under a wrong key of
    // valid length, the key length, and 10 decoded bytes that are no whole block.
    EXPECT_THROW(AES::Decrypt_CBC("not base64!", kKey, kIV), engine::CryptoError);
    EXPECT_THROW(AES::Decrypt_CBC(good, "wrong-key-123456", kIV), engine::CryptoError);
    EXPECT_THROW(AES::Decrypt_CBC(good, kKey.substr(0, 10), kIV), engine::CryptoError);
    EXPECT_THROW(AES::Decrypt_CBC(engine::Base64Encode(Bytes("0123456789")), kKey, kIV), engine::CryptoError);
}

TEST(AES, InvalidUtf8PlainTextBecomesReplacementCharacters) {
    std::vector<uint8_t> key = Bytes(kKey), iv = Bytes(kIV), plain = Bytes("ok\xff\xc3");
    // Encrypts through the byte-level function to put invalid UTF-8 into the cipher text. The
    // stray \xff and the unfinished \xc3 become one replacement each.
    std::string cipher = engine::Base64Encode(engine::AesCbcEncrypt(key, iv, plain));
    EXPECT_EQ(AES::Decrypt_CBC(cipher, kKey, kIV), "ok\uFFFD\uFFFD");
}

TEST(AES, MatchesTheOpensslCommandLine) {
    const std::string text = "notes,types\nint,string\n1,\u516c\u56ed\n";
    for (std::string key : {kKey, std::string("0123456789abcdef0123456789abcdef")}) {
        std::string ours = AES::Encrypt_CBC(text, key, kIV);
        // The text ends in a newline, so equality here shows that encryption keeps it, while the
        // decryption below drops it.
        EXPECT_EQ(RunOpenssl(OpensslArgs(key, kIV), text), ours);
        EXPECT_EQ(RunOpenssl("-d " + OpensslArgs(key, kIV), ours), text);
        std::string theirs = RunOpenssl(OpensslArgs(key, kIV), text);
        EXPECT_EQ(AES::Decrypt_CBC(theirs, key, kIV), std::string(engine::TrimWhiteSpace(text)));
    }
}

TEST(Utf8, DecodingReplacesEachMaximalInvalidSubpart) {
    struct Case {
        std::string bytes, expected;
    } cases[] = {
        {"plain", "plain"},
        {"\xe4\xb8\xad", "\xe4\xb8\xad"},
        {"\xe4\xb8", "\uFFFD"},                  // truncated sequence: one replacement
        {"\xc0\xaf", "\uFFFD\uFFFD"},            // overlong lead byte
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a\x80z", "a\uFFFDz"},
    };
    // A byte that cannot continue the sequence ends it: \xed allows only 80 to 9f next, so the
    // surrogate's three bytes give three replacements, while the truncated \xe4\xb8 is a valid
    // beginning and gives one.
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(engine::Utf8FromBytes(bytes), c.expected);
        EXPECT_TRUE(engine::IsValidUtf8(engine::Utf8FromBytes(bytes)));
    }
}

}  // namespace
