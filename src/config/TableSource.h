#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Where the registry reads its tables from, by resource path ("Config/CarConfig"). The game reads the
// encrypted texts packaged in its resources; the table tool and the tests also read folders of plain
// or encrypted files and texts held in memory.
class TableSource {
public:
    // Largest table file read; a stored table is a few hundred kilobytes at most.
    static constexpr size_t kMaxTableBytes = 64u << 20;

    enum class Form { Encrypted, Plain };
    struct Text {
        std::string text;
        Form form = Form::Encrypted;
    };
    using Reader = std::function<std::optional<Text>(std::string_view dataPath)>;

    explicit TableSource(Reader reader) : reader_(std::move(reader)) {}

    // The engine's resource store of the current Engine (encrypted texts).
    static TableSource FromResources();
    // <dir>/<Name>.csv as plain text, or else <dir>/<Name>.txt as the encrypted form.
    static TableSource FromFolder(std::filesystem::path dir);
    // Table name ("CarConfig") -> text.
    static TableSource FromTexts(std::map<std::string, Text, std::less<>> texts);

    // The text of the table at `dataPath`; nothing when there is none.
    std::optional<Text> Read(std::string_view dataPath) const { return reader_(dataPath); }

    // "Config/CarConfig" -> "CarConfig".
    static std::string_view TableName(std::string_view dataPath);

private:
    Reader reader_;
};
