#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Decodes bytes as UTF-8 the way .NET's UTF8Encoding does: every invalid sequence (maximal
// subpart) becomes U+FFFD, so the result is always valid UTF-8.
std::string Utf8FromBytes(std::span<const uint8_t> bytes);
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of a code point (surrogates and values past U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, uint32_t codePoint);

// Removes leading and trailing white space as .NET's String.Trim() does (Unicode white space,
// not only ASCII). The text must be valid UTF-8.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace engine
