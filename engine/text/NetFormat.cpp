/*
 * Formats numbers, booleans and strings after .NET's rules without using the C++ locale-dependent
 * output for the final text. FormatWith walks a pattern, copies literal text and hands each
 * "{index:specifier}" item to FormatValue, which picks a path by the argument's type. Real numbers
 * become a Decimal, a string of digits with an exponent, and rounding and layout then work on
 * those digits rather than on binary values. Integers keep their exact magnitude for the plain and
 * D forms and join the real path for the others. Errors in a pattern surface as FormatError.
 */
#include "engine/text/NetFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace engine {
namespace {

// A finite number as its decimal digits: value = 0.digits * 10^exponent (digits without leading zeros).
struct Decimal {
    // For example 123.45 is digits "12345" with exponent 3, and 0.05 is digits "5" with exponent
    // -1. Trailing zeros are stripped, so 1200 is "12" with exponent 4.
    bool negative = false;
    std::string digits;  // empty means zero
    int exponent = 0;
};

Decimal ToDecimal(double value, int significantDigits) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) return d;
    char buf[64];
    // The e form prints one digit before the point, hence one less than the wanted count after it.
    // This is the first rounding, and it hides binary noise: 1.005 becomes exactly "1005", which
    // F2 then rounds to 1.01.
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    // buf looks like "1.23450000000000e+02"
    std::string text(buf);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // Scientific notation puts the point after the first digit and Decimal puts it before, so e+02
    // becomes exponent 3.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds to `decimals` places after the point, halves away from zero (on the decimal digits).
void RoundTo(Decimal& d, int decimals) {
    // Rounding 123.45 to one place keeps 3 + 1 = 4 digits; the next digit is 5, so "1234" goes up
    // to "1235", read as 123.5.
    const int keep = d.exponent + decimals;  // number of digits kept
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least two places below the last kept one, so the value is under half
    // a unit and becomes zero. With keep equal to 0 it can still round up: 0.05 to one place gives
    // 0.1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran through all kept digits, or none were kept. 9.99 to one place turns
            // "99" into "00", then "100" with exponent 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string IntegerDigits(const Decimal& d) {
    // Values below one have no integer digits; Fixed adds a "0" itself, while Custom leaves that
    // to the pattern, so "#.#" prints 0.5 as ".5".
    if (d.digits.empty() || d.exponent <= 0) return "";
    std::string out = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.exponent));
    // Restores zeros that were stripped from the digits: "12" with exponent 4 gives "1200".
    out.append(d.exponent - out.size(), '0');
    return out;
}

std::string FractionDigits(const Decimal& d, int decimals) {
    std::string out;
    for (int i = 0; i < decimals; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 at two places
        // reads indexes -1 and 0, giving "05".
        const int index = d.exponent + i;
        out += (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[index] : '0';
    }
    return out;
}

// "-" for a negative number that is not zero after rounding.
std::string SignOf(const Decimal& d) { return (d.negative && !d.digits.empty()) ? "-" : ""; }

// Fixed point with `decimals` places: "F2".
std::string Fixed(Decimal d, int decimals) {
    RoundTo(d, decimals);
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    std::string out = SignOf(d);
    out += integer;
    if (decimals > 0) {
        out += '.';
        out += FractionDigits(d, decimals);
    }
    return out;
}

// The general form ("G15" for doubles, "G7" for floats): shortest digits, exponent beyond the precision.
std::string General(const Decimal& d, int precision) {
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.exponent > precision || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        char exp[16];
        // One digit now stands before the point, so the printed exponent is one lower: 1e15 has
        // exponent 16 here and prints as "1E+15".
        std::snprintf(exp, sizeof exp, "E%+03d", d.exponent - 1);
        return out + exp;
    }
    if (d.exponent <= 0) {
        out += "0.";
        // An exponent of -1 means one zero after the point before the digits start, as in 0.05.
        out.append(-d.exponent, '0');
        return out += d.digits;
    }
    out += IntegerDigits(d);
    if (static_cast<int>(d.digits.size()) > d.exponent) {
        out += '.';
        out.append(d.digits, d.exponent);
    }
    return out;
}

// Custom numeric pattern made of '0' and '#' placeholders around an optional '.', e.g. "#.#", "00", "0.00".
std::string Custom(Decimal d, std::string_view pattern) {
    const size_t point = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    for (char c : pattern)
        if (c != '0' && c != '#' && c != '.') throw FormatError("unsupported format pattern: " + std::string(pattern));
    const int decimals = static_cast<int>(fracPart.size());
    const int minInt = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
    // Places up to the last '0' are mandatory: "0.0#" requires one decimal and allows two, so 1.5
    // prints as "1.5" and 1.25 as "1.25".
    const int minFrac = static_cast<int>(fracPart.find_last_of('0') + 1);  // npos + 1 == 0
    RoundTo(d, decimals);
    std::string integer = IntegerDigits(d);
    // Only '0' placeholders pad; an integer part longer than the pattern is printed whole.
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, minInt - integer.size(), '0');
    std::string fraction = FractionDigits(d, decimals);
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();
    std::string out = SignOf(d);
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// The precision of "D2" or "F3": 0 to 99, as .NET Framework allows (a wider one would also make
// strings as long as the number says).
int SpecifierDigits(std::string_view specifier, int fallback) {
    // A lone letter such as "F" takes the caller's default.
    if (specifier.size() <= 1) return fallback;
    const std::string_view digits = specifier.substr(1);
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw FormatError("bad format specifier: " + std::string(specifier));
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

std::string FormatInteger(long double value, bool isNegative, unsigned long long magnitude, std::string_view specifier) {
    std::string sign = isNegative ? "-" : "";
    // The magnitude is printed apart from the sign because the lowest int64 has no positive signed
    // counterpart.
    if (specifier.empty() || specifier == "G" || specifier == "g") return sign += std::to_string(magnitude);
    const char kind = specifier[0];
    if (kind == 'D' || kind == 'd') {
        std::string digits = std::to_string(magnitude);
        // The width counts digits and not the sign, so -5 with "D2" gives "-05".
        const int width = SpecifierDigits(specifier, 1);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        return sign += digits;
    }
    // F and custom patterns re-enter through the double branch, and so work with 15 significant
    // digits.
    return FormatValue(static_cast<double>(value), specifier);
}

std::string FormatReal(double value, int precision, std::string_view specifier) {
    // NaN and infinities must leave here, since ToDecimal relies on finding a mantissa and an 'e'
    // in the printed text.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const Decimal d = ToDecimal(value, precision);
    if (specifier.empty() || specifier == "G" || specifier == "g" || specifier == "R" || specifier == "r") return General(d, precision);
    const char kind = specifier[0];
    if (kind == 'F' || kind == 'f') return Fixed(d, SpecifierDigits(specifier, 2));
    if (kind == 'D' || kind == 'd') throw FormatError("D format needs an integer argument");
    return Custom(d, specifier);
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view specifier) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Strings and booleans ignore the specifier.
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatReal(v, 7, specifier);
            } else if constexpr (std::is_same_v<T, double>) {
                return FormatReal(v, 15, specifier);
            } else if constexpr (std::is_signed_v<T>) {
                const bool negative = v < 0;
                // Negating in unsigned arithmetic avoids signed overflow: for -5 the cast gives
                // 2^64 - 5, and subtracting that from 0 gives 5. The lowest int64 gives 2^63.
                const unsigned long long magnitude =
                    negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
                return FormatInteger(static_cast<long double>(v), negative, magnitude, specifier);
            } else {
                return FormatInteger(static_cast<long double>(v), false, v, specifier);
            }
        },
        value);
}

std::string FormatWith(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("unmatched '}' in format: " + std::string(pattern));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' closes the item, so a specifier cannot contain one.
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) throw FormatError("unmatched '{' in format: " + std::string(pattern));
        const std::string_view item = pattern.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view specifier = colon == std::string_view::npos ? "" : item.substr(colon + 1);
        if (indexText.empty()) throw FormatError("missing argument index in format: " + std::string(pattern));
        size_t index = 0;
        for (char digit : indexText) {
            if (digit < '0' || digit > '9') throw FormatError("bad argument index in format: " + std::string(pattern));
            index = std::min(index * 10 + (digit - '0'), args.size());  // a long index must not wrap round
        }
        // A clamped index equals the argument count and so fails here; the message then names that
        // count and not the number written.
        if (index >= args.size()) throw FormatError("format needs argument " + std::to_string(index) + ": " + std::string(pattern));
        out += FormatValue(args[index], specifier);
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

}  // namespace engine
