/*
 * Converts between bytes and Base64 text in 24-bit groups: three bytes on one side, four 6-bit
 * digits on the other. Encoding indexes the alphabet directly, while decoding uses a reverse table
 * built from that same alphabet at compile time, so the two can't drift apart. Decoding accepts
 * one spelling for each byte string and throws on the rest.
 */
#include "engine/crypto/Base64.h"

#include <array>

#include "engine/crypto/CryptoError.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Entries start as invalid because 0 is a real digit, the value of 'A'. '=' stays invalid too,
// which is how misplaced padding gets rejected.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One left-over byte 0x4D gives the digits 19 and 16, so "TQ=="; the two bytes 0x4D 0x61 give
    // "TWE=".
    if (rest > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2)
            v |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CryptoError("Base64: length is not a multiple of 4");
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // Only the last group may be padded; an '=' elsewhere reaches the table lookup and throws.
        if (last && text[i + 3] == '=')
            pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            int8_t d = kDecode[static_cast<uint8_t>(text[i + k])];
            if (d == kInvalid)
                throw CryptoError("Base64: invalid character at offset " + std::to_string(i + k));
            v |= static_cast<uint32_t>(d) << (18 - 6 * k);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pad < 2)
            out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1)
            out.push_back(static_cast<uint8_t>(v));
        // The bits that fall away must be zero: "TQ==" gives 0x4D0000 and passes, while "TR=="
        // gives 0x4D1000 and throws, though both start with the byte 0x4D.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0))
            throw CryptoError("Base64: non-zero bits in the padding");
    }
    return out;
}

}  // namespace engine
