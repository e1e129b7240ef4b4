/*
 * Builds table sources for the tests by laying a few replacements over the base fixture folder. A
 * read asks the replacements first and falls through to the base for a table they lack, so a test
 * states only what it changes. WithRows and Plain prepare texts that can be handed to BaseWith.
 */
#include "TableFixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/TestPaths.h"

namespace tablefixtures {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Reads `replaced` first, then the folder.
TableSource Overlay(TableSource over, TableSource base) {
    // The lambda owns both sources, so the result outlives the arguments. A replacement that is
    // present hides the base table even when its text is damaged.
    return TableSource([over = std::move(over), base = std::move(base)](std::string_view dataPath) {
        if (auto text = over.Read(dataPath))
            return text;
        return base.Read(dataPath);
    });
}

}  // namespace

std::filesystem::path FixturesDir() {
    return testsupport::SourceDir() / "tests/fixtures/tables";
}
std::filesystem::path BaseDir() {
    return FixturesDir() / "base";
}

TableSource BaseWith(std::map<std::string, TableSource::Text, std::less<>> replaced) {
    return Overlay(TableSource::FromTexts(std::move(replaced)), TableSource::FromFolder(BaseDir()));
}

TableSource BaseWithFolder(const std::filesystem::path& overlayDir) {
    return Overlay(TableSource::FromFolder(overlayDir), TableSource::FromFolder(BaseDir()));
}

std::string WithRows(const std::string& table, const std::vector<std::string>& rows) {
    std::istringstream base(ReadFile(BaseDir() / (table + ".csv")));
    std::string text;
    std::string line;
    // getline drops the LF and the loop puts it back, so each line of the result, the last one
    // included, ends in LF. A table with no rows given is just its header.
    for (int i = 0; i < 3 && std::getline(base, line); ++i)
        text += line + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

TableSource::Text Plain(std::string text) {
    return TableSource::Text{std::move(text), TableSource::Form::Plain};
}

}  // namespace tablefixtures
