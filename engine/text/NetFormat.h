#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One argument of a composite format.
using FormatArg = std::variant<int32_t, int64_t, uint32_t, uint64_t, float, double, bool, std::string>;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// .NET-style composite formatting, limited to the forms the game's texts use:
// "{0}", "{1:D2}", "{0:f1}", "{0:#.#}", "{0:00}", "{0:0.00}", and "{{" / "}}" for literal braces.
// Doubles print with 15 significant digits and floats with 7 (as the game's runtime did), halves
// round away from zero. A malformed pattern or a missing argument throws FormatError.
std::string FormatWith(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatWith(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// One value with one format specifier ("" for the general form), e.g. FormatValue(3, "D2") == "03".
std::string FormatValue(const FormatArg& value, std::string_view specifier);

}  // namespace engine
