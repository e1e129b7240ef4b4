/*
 * Assembles a serialized stream record by record; the calls chain and append to bytes, so the call
 * order is the stream order.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace savetest {

// Builds MS-NRBF bytes by hand, for streams no BinaryFormatter of ours writes.
class StreamBuilder {
public:
    StreamBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    template <class T>
    StreamBuilder& Raw(T v) {
        uint8_t b[sizeof(T)];
        // Copies the value in the machine's own byte order, which matches the format on
        // little-endian hosts.
        std::memcpy(b, &v, sizeof(T));
        bytes.insert(bytes.end(), b, b + sizeof(T));
        return *this;
    }
    StreamBuilder& I32(int32_t v) { return Raw(v); }
    StreamBuilder& Str(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // Length prefix of seven bits a byte, low bits first: 300 becomes AC 02, and an empty
        // string still writes one zero.
        do {
            U8(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
    StreamBuilder& End() { return U8(11); }

    std::vector<uint8_t> bytes;
};

}  // namespace savetest
