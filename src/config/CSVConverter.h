#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CSVRow = std::vector<std::string>;
using CSVRows = std::vector<CSVRow>;

// The stored form of a balance table and its cells. A table's plain text is UTF-8, lines split at LF
// (a CR before the LF stays in the line's last cell), cells split at ",", no quoting; lines 1 to 3
// are the notes, types and field names of the columns, records start at line 4.
class CSVConverter {
public:
    static constexpr int kHeaderLines = 3;

    // Stored text (Base64 of the AES-CBC cipher text) -> the data rows, in file order.
    // Throws engine::CryptoError when it does not decrypt, TableFormatError when the header is short.
    static CSVRows SerializeCSVData(const std::string& csvData);
    // Decrypted text -> the data rows (the same split without the cipher).
    static CSVRows SplitCSVText(std::string_view plainText);

    // The cipher of the tables with the build's key and initialisation vector. White space around the
    // stored text is ignored. DecryptTable trims white space at both ends of the plain text;
    // DecryptTableExact gives the encrypted bytes unchanged. Both throw engine::CryptoError.
    static std::string DecryptTable(const std::string& storedText);
    static std::string DecryptTableExact(const std::string& storedText);
    static std::string EncryptTable(const std::string& plainText);

    // "1;;2" -> [1, 2]: split at ";", empty pieces dropped, each piece converted (numbers may carry
    // white space around them). Throws CellError for a piece that is not a T.
    // T: int32_t, int64_t, float, std::string.
    template <class T>
    static std::vector<T> ConvertToArray(std::string_view value);
    // "1/2;;3" -> [[1, 2], [3]]: as ConvertToArray, each piece split again at "/".
    template <class T>
    static std::vector<std::vector<T>> ConvertToMultiArray(std::string_view value);

    // Header lines 1, 2 and 3 of a plain table text, split at commas (CR LF or LF line ends).
    static std::vector<std::string> SerializeCSVNote(std::string_view csvData);
    static std::vector<std::string> SerializeCSVType(std::string_view csvData);
    static std::vector<std::string> SerializeCSVParameter(std::string_view csvData);

    // A number cell: white space trimmed at both ends, then the whole rest parsed as a decimal number
    // ("+" or "-" sign allowed; a float also "1.5", ".5", "2e3"). Nothing when it does not parse, is
    // out of range or not finite. T: int32_t, int64_t, float, double.
    template <class T>
    static std::optional<T> ParseNumber(std::string_view text);

    // Splits at every `separator`, keeping empty pieces ("a,,b" -> "a", "", "b").
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};
