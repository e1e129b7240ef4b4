/*
 * Turns the stored text of a balance table into rows of cells, and single cells into numbers or
 * lists. Stored text is trimmed, decoded and decrypted, then split at line feeds and commas, with
 * the three header lines left out of the rows. List cells are split again at ";" and "/", and
 * their numbers go through ParseNumber. The pieces that Split returns are views into the caller's
 * text, so that text must outlive them. The only shared state is the constant key and
 * initialisation vector.
 */
#include "config/CSVConverter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

#include "config/TableError.h"
#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/serialize/Utf8.h"
#include "services/AES.h"

namespace {

// Encryption and both forms of decryption use this one pair, so a text stored with other values
// does not give its table back.
const std::string kTableKey = PARKLOOP_TABLE_KEY;
const std::string kTableIV = PARKLOOP_TABLE_IV;

// Base64 takes no white space; a stored file may still end in a line break.
std::string WithoutOuterAsciiSpace(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t begin = text.find_first_not_of(space);
    // Empty or all-blank text has no first character to keep; without this return, substr would
    // throw for a start position of npos.
    if (begin == std::string::npos)
        return {};
    // The + 1 counts the last kept character: for "  ab\n" begin is 2 and the last position is 3,
    // so 3 - 2 + 1 = 2 characters remain.
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

// The span does not own its bytes, so the string must stay alive and unchanged while the span is
// used.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The words that end the CellError message of ConvertElement. Strings never get here, because they
// are returned without parsing.
template <class T>
const char* ElementKind() {
    if constexpr (std::is_integral_v<T>) {
        return "a whole number";
    } else {
        return "a number";
    }
}

// A string piece is taken as it is, blanks included. For a number, "1x" as int32_t throws with the
// text "1x" is not a whole number.
template <class T>
T ConvertElement(std::string_view piece) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(piece);
    } else {
        std::optional<T> value = CSVConverter::ParseNumber<T>(piece);
        if (!value)
            throw CellError("\"" + std::string(piece) + "\" is not " + ElementKind<T>());
        return *value;
    }
}

// Line `index` (from 0) of a plain table text, without its line break.
std::string_view HeaderLine(std::string_view text, size_t index) {
    std::vector<std::string_view> lines = CSVConverter::Split(text, '\n');
    // A line that does not exist reads as an empty one, so short texts do not throw here as they
    // do in SplitCSVText.
    if (index >= lines.size())
        return {};
    std::string_view line = lines[index];
    // Removes the CR of a CR LF line end, so that it does not become part of the last column's
    // name.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Copies the cells, so the result does not depend on the text. A missing or empty line gives one
// empty cell, not an empty list.
std::vector<std::string> HeaderCells(std::string_view text, size_t index) {
    std::vector<std::string> cells;
    for (std::string_view cell : CSVConverter::Split(HeaderLine(text, index), ','))
        cells.emplace_back(cell);
    return cells;
}

}  // namespace

// Text with n separators gives n + 1 pieces, so the result is never empty: "" gives one empty
// piece.
std::vector<std::string_view> CSVConverter::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // After a closing separator, start equals the text's length, which substr accepts:
            // "a," gives "a" and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

CSVRows CSVConverter::SerializeCSVData(const std::string& csvData) {
    return SplitCSVText(DecryptTable(csvData));
}

CSVRows CSVConverter::SplitCSVText(std::string_view plainText) {
    std::vector<std::string_view> lines = Split(plainText, '\n');
    // Exactly three lines pass and give no rows. A line feed after the third line makes a fourth,
    // empty line, which becomes a row with one empty cell.
    if (lines.size() < kHeaderLines) {
        throw TableFormatError("the text has " + std::to_string(lines.size()) +
                               " lines; a table starts with three header lines (notes, types, field names)");
    }
    CSVRows rows;
    rows.reserve(lines.size() - kHeaderLines);
    for (size_t i = kHeaderLines; i < lines.size(); ++i) {
        // The reference stays valid while the cells are added, because the next row is only
        // appended in the next pass.
        CSVRow& row = rows.emplace_back();
        for (std::string_view cell : Split(lines[i], ','))
            row.emplace_back(cell);
    }
    return rows;
}

std::string CSVConverter::DecryptTable(const std::string& storedText) {
    return AES::Decrypt_CBC(WithoutOuterAsciiSpace(storedText), kTableKey, kTableIV);
}

// Calls the engine's decoder and cipher directly instead of AES::Decrypt_CBC, so that white space
// at the ends of the plain text is kept.
std::string CSVConverter::DecryptTableExact(const std::string& storedText) {
    std::vector<uint8_t> plain = engine::AesCbcDecrypt(
        Bytes(kTableKey), Bytes(kTableIV), engine::Base64Decode(WithoutOuterAsciiSpace(storedText)));
    return std::string(plain.begin(), plain.end());
}

std::string CSVConverter::EncryptTable(const std::string& plainText) {
    return AES::Encrypt_CBC(plainText, kTableKey, kTableIV);
}

// An empty cell gives an empty list. A number piece of blanks only is not empty, so it reaches
// ParseNumber and throws.
template <class T>
std::vector<T> CSVConverter::ConvertToArray(std::string_view value) {
    std::vector<T> result;
    for (std::string_view piece : Split(value, ';')) {
        if (!piece.empty())
            result.push_back(ConvertElement<T>(piece));
    }
    return result;
}

// Only empty pieces between ";" are dropped. An empty piece between "/" is converted, so "1//2"
// throws for numbers and gives an empty middle element for strings.
template <class T>
std::vector<std::vector<T>> CSVConverter::ConvertToMultiArray(std::string_view value) {
    std::vector<std::vector<T>> result;
    for (std::string_view piece : Split(value, ';')) {
        if (piece.empty())
            continue;
        std::vector<T>& inner = result.emplace_back();
        for (std::string_view sub : Split(piece, '/'))
            inner.push_back(ConvertElement<T>(sub));
    }
    return result;
}

std::vector<std::string> CSVConverter::SerializeCSVNote(std::string_view csvData) {
    return HeaderCells(csvData, 0);
}
std::vector<std::string> CSVConverter::SerializeCSVType(std::string_view csvData) {
    return HeaderCells(csvData, 1);
}
std::vector<std::string> CSVConverter::SerializeCSVParameter(std::string_view csvData) {
    return HeaderCells(csvData, 2);
}

// Gives a value only when the whole trimmed text was used up, so a partly readable cell counts as
// no number.
template <class T>
std::optional<T> CSVConverter::ParseNumber(std::string_view text) {
    std::string_view digits = engine::TrimWhiteSpace(text);
    // from_chars takes no "+"; a second sign after it must still fail.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    // Also reached for a cell of white space only, since the trimming leaves nothing.
    if (digits.empty())
        return std::nullopt;
    T value{};
    const char* end = digits.data() + digits.size();
    std::from_chars_result result{};
    if constexpr (std::is_integral_v<T>) {
        result = std::from_chars(digits.data(), end, value, 10);
    } else {
        // Only decimal forms: no "inf", "nan" or hexadecimal.
        for (char c : digits) {
            // The letter e stays allowed for exponents such as "2e3". A misplaced one is left for
            // from_chars or the end test below to refuse.
            if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
                return std::nullopt;
        }
        result = std::from_chars(digits.data(), end, value, std::chars_format::general);
        if (result.ec == std::errc() && !std::isfinite(value))
            return std::nullopt;
    }
    // The end test refuses leftovers: as an integer, "1.5" stops at the dot. The error test covers
    // range, such as "3000000000" for int32_t.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// The template bodies are in this source file, so other files can only link to the types listed
// here. A new element type needs its own line; double is provided for ParseNumber alone.
template std::vector<int32_t> CSVConverter::ConvertToArray<int32_t>(std::string_view);
template std::vector<int64_t> CSVConverter::ConvertToArray<int64_t>(std::string_view);
template std::vector<float> CSVConverter::ConvertToArray<float>(std::string_view);
template std::vector<std::string> CSVConverter::ConvertToArray<std::string>(std::string_view);
template std::vector<std::vector<int32_t>> CSVConverter::ConvertToMultiArray<int32_t>(std::string_view);
template std::vector<std::vector<int64_t>> CSVConverter::ConvertToMultiArray<int64_t>(std::string_view);
template std::vector<std::vector<float>> CSVConverter::ConvertToMultiArray<float>(std::string_view);
template std::vector<std::vector<std::string>> CSVConverter::ConvertToMultiArray<std::string>(
    std::string_view);
template std::optional<int32_t> CSVConverter::ParseNumber<int32_t>(std::string_view);
template std::optional<int64_t> CSVConverter::ParseNumber<int64_t>(std::string_view);
template std::optional<float> CSVConverter::ParseNumber<float>(std::string_view);
template std::optional<double> CSVConverter::ParseNumber<double>(std::string_view);
