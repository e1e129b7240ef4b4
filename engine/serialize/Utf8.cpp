/*
 * Decodes, checks, encodes and trims UTF-8 directly on the bytes. Every reader goes through one
 * strict decoder, DecodeOne, and differs in what it does with a failure: Utf8FromBytes writes
 * U+FFFD and goes on, IsValidUtf8 gives up, and TrimWhiteSpace stops trimming at that end. No
 * state is kept between calls.
 */
#include "engine/serialize/Utf8.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Length of the valid UTF-8 sequence at bytes[i] and its code point; 0 when invalid. On
// failure `consumed` holds the length of the maximal invalid subpart (at least 1).
size_t DecodeOne(std::span<const uint8_t> bytes, size_t i, uint32_t& codePoint, size_t& consumed) {
    uint8_t b0 = bytes[i];
    consumed = 1;
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    size_t length;
    // These bounds apply to the second byte only and go back to 80..BF after it. The narrowed ones
    // reject overlong forms (after E0 and F0), surrogates (after ED) and values past U+10FFFF
    // (after F4), so E0 80 80 fails at its second byte with consumed still 1.
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        codePoint = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        codePoint = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        codePoint = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // Each accepted byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. In E2 82 41 the third
    // byte fails with consumed at 2, so the caller skips two bytes and reads 41 afresh as "A".
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size())
            return 0;
        uint8_t b = bytes[i + k];
        if (b < lo || b > hi)
            return 0;
        lo = 0x80;
        hi = 0xBF;
        codePoint = (codePoint << 6) | (b & 0x3F);
        consumed = k + 1;
    }
    return length;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool IsWhiteSpace(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Length of the run of ASCII bytes starting at `from`, checked a word at a time.
size_t AsciiRun(std::span<const uint8_t> bytes, size_t from) {
    size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copying into a word avoids an unaligned read; the mask then tests the top bit of all
        // eight bytes at once, whatever the byte order.
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    // Finds the exact end inside the word that stopped the loop above, or covers the last bytes
    // when fewer than eight remain.
    while (i < bytes.size() && bytes[i] < 0x80)
        ++i;
    return i - from;
}

}  // namespace

std::string Utf8FromBytes(std::span<const uint8_t> bytes) {
    size_t ascii = AsciiRun(bytes, 0);
    if (ascii == bytes.size())
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string out(reinterpret_cast<const char*>(bytes.data()), ascii);
    // Only a starting size: one invalid byte becomes the three bytes of U+FFFD, so the result can
    // outgrow the input.
    out.reserve(bytes.size());
    for (size_t i = ascii; i < bytes.size();) {
        uint32_t cp = 0;
        size_t consumed = 0;
        size_t length = DecodeOne(bytes, i, cp, consumed);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            // At least 1 after a failure, which guarantees that the loop moves on.
            i += consumed;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    auto bytes = AsBytes(text);
    for (size_t i = 0; i < bytes.size();) {
        uint32_t cp = 0;
        size_t consumed = 0;
        size_t length = DecodeOne(bytes, i, cp, consumed);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For U+00E9 the lead byte is C0 | 3 = C3 and the next is 80 | 29 = A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Returns a view into the caller's text, so it is valid only as long as that storage. Text made
// only of white space is used up by the first loop and gives an empty view.
std::string_view TrimWhiteSpace(std::string_view text) {
    auto bytes = AsBytes(text);
    size_t begin = 0;
    while (begin < bytes.size()) {
        uint32_t cp = 0;
        size_t consumed = 0;
        size_t length = DecodeOne(bytes, begin, cp, consumed);
        if (length == 0 || !IsWhiteSpace(cp))
            break;
        begin += length;
    }
    size_t end = bytes.size();
    while (end > begin) {
        // Step back to the start of the last character (at most 4 bytes).
        size_t start = end - 1;
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80)
            --start;
        uint32_t cp = 0;
        size_t consumed = 0;
        size_t length = DecodeOne(bytes, start, cp, consumed);
        // The decoded length must reach exactly to end; otherwise the bytes stepped over are not
        // one whole character and trimming stops. A trailing E3 80 80 (U+3000) gives 3 on both
        // sides and is removed.
        if (length != end - start || !IsWhiteSpace(cp))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace engine
