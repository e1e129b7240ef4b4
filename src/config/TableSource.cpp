/*
 * Builds the readers behind TableSource: one over the engine's resources, one over a folder and
 * one over texts in memory. Each factory wraps a lambda that turns a resource path into a text
 * plus the form it is stored in, and gives nullopt when it has no such table. Decryption is left
 * to the caller, which decides by that form.
 */
#include "config/TableSource.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/AtomicFile.h"

namespace {

// The error_code overload keeps a failed file query from throwing. A missing file, a directory and
// a failed read all come back as nullopt.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!engine::ReadWholeFile(path, TableSource::kMaxTableBytes, bytes, reason))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string_view TableSource::TableName(std::string_view dataPath) {
    size_t slash = dataPath.rfind('/');
    return slash == std::string_view::npos ? dataPath : dataPath.substr(slash + 1);
}

TableSource TableSource::FromResources() {
    return TableSource([](std::string_view dataPath) -> std::optional<Text> {
        // The current engine is looked up on each read, not when the source is created.
        std::optional<std::string> text = engine::Engine::Current().resources().LoadText(dataPath);
        if (!text)
            return std::nullopt;
        return Text{std::move(*text), Form::Encrypted};
    });
}

TableSource TableSource::FromFolder(std::filesystem::path dir) {
    return TableSource([dir = std::move(dir)](std::string_view dataPath) -> std::optional<Text> {
        std::string name(TableName(dataPath));
        // The CSV is tried first, so it wins when a folder holds both forms of a table.
        if (auto plain = ReadFile(dir / (name + ".csv")))
            return Text{std::move(*plain), Form::Plain};
        if (auto stored = ReadFile(dir / (name + ".txt")))
            return Text{std::move(*stored), Form::Encrypted};
        return std::nullopt;
    });
}

TableSource TableSource::FromTexts(std::map<std::string, Text, std::less<>> texts) {
    return TableSource([texts = std::move(texts)](std::string_view dataPath) -> std::optional<Text> {
        // The map is keyed by bare table name, so the folder part of the path is dropped before
        // the lookup. Its std::less<> comparator accepts the string_view without building a
        // string.
        auto found = texts.find(TableName(dataPath));
        if (found == texts.end())
            return std::nullopt;
        return found->second;
    });
}
