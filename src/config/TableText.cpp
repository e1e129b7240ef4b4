/*
 * Turns a table from a TableSource into plain text ready for parsing, whichever form it was stored
 * in. Plain texts are decoded and trimmed here, encrypted ones go through CSVConverter, and a
 * missing table or a cipher error leaves as a TableLoadError that names the table. FindNonText is
 * a separate scan over text that is already decoded.
 */
#include "config/TableText.h"

#include "config/TableError.h"
#include "config/TableSource.h"
#include "engine/crypto/CryptoError.h"
#include "engine/serialize/Utf8.h"

namespace {

// A plain file is read as the cipher's output would be: UTF-8, trimmed.
std::string TrimmedUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return std::string(engine::TrimWhiteSpace(engine::Utf8FromBytes({bytes, text.size()})));
}

TableLocation WholeTable(std::string_view dataPath) {
    TableLocation location;
    location.table = TableSource::TableName(dataPath);
    return location;
}

TableSource::Text ReadOrThrow(const TableSource& source, std::string_view dataPath) {
    std::optional<TableSource::Text> text = source.Read(dataPath);
    if (!text)
        throw TableLoadError(WholeTable(dataPath), "the table is missing (" + std::string(dataPath) + ")");
    return std::move(*text);
}

// [[noreturn]] tells the compiler that the catch block in ReadTablePlainText cannot reach the end
// of a function that must return a string.
[[noreturn]] void ThrowNotDecryptable(std::string_view dataPath, const engine::CryptoError& error) {
    throw TableLoadError(WholeTable(dataPath), std::string("the table does not decrypt: ") + error.what());
}

}  // namespace

std::string ReadTablePlainText(const TableSource& source, std::string_view dataPath) {
    TableSource::Text text = ReadOrThrow(source, dataPath);
    if (text.form == TableSource::Form::Plain)
        return TrimmedUtf8(text.text);
    try {
        return CSVConverter::DecryptTable(text.text);
    } catch (const engine::CryptoError& error) {
        ThrowNotDecryptable(dataPath, error);
    }
}

size_t FindNonText(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
            return i;
        // compare() shortens the range at the end of the text, so a tail of fewer than three bytes
        // does not match and nothing is read past the end.
        if (text.compare(i, kReplacement.size(), kReplacement) == 0)
            return i;
    }
    return std::string_view::npos;
}
