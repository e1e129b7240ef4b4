// Balance tables are edited by hand before they are encrypted: the decrypted text of any table must
// load to records or fail with a TableLoadError naming that table, and the validator must report
// problems rather than fail itself. The stored (encrypted) form of the same text must give the same
// rows, and stored bytes that are not a cipher text must be refused the same clean way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "config/validation/TableValidator.h"

namespace {

using Texts = std::map<std::string, TableSource::Text, std::less<>>;

// The small, valid set of tables the tests start from; the fuzz input replaces one of them.
const Texts& BaseTables() {
    static const Texts texts = [] {
        Texts out;
        const std::filesystem::path dir = std::filesystem::path(PARKLOOP_SOURCE_DIR) / "tests/fixtures/tables/base";
        for (const std::string& name : ConfigTableNames()) {
            std::ifstream in(dir / (name + ".csv"), std::ios::binary);
            if (!in)
                std::abort();
            std::ostringstream text;
            text << in.rdbuf();
            out[name] = TableSource::Text{std::move(text).str(), TableSource::Form::Plain};
        }
        return out;
    }();
    return texts;
}

// The rows of a table's text, or the reason it does not load.
struct Rows {
    CSVRows rows;
    std::string error;
    bool operator==(const Rows&) const = default;
};

Rows ReadRows(const std::string& name, TableSource::Text text) {
    const TableSource source = TableSource::FromTexts(Texts{{name, std::move(text)}});
    Rows out;
    try {
        out.rows = CSVConverter::SplitCSVText(ReadTablePlainText(source, "Config/" + name));
    } catch (const TableLoadError& error) {
        if (error.location().table != name || error.reason().empty())
            std::abort();
        out.error = error.reason();
    } catch (const TableFormatError& error) {
        out.error = error.what();
    }
    return out;
}

template <class TTable>
void LoadOne(const TableSource& source, const std::string& name) {
    TTable table;
    if (table.TableName() != name)
        return;
    try {
        table.Load(source);
    } catch (const TableLoadError& error) {
        if (error.location().table != name || error.reason().empty())
            std::abort();
    }
}

template <class... TTables>
void LoadOneOf(TableList<TTables...>, const TableSource& source, const std::string& name) {
    (LoadOne<TTables>(source, name), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const std::vector<std::string> names = ConfigTableNames();
    const std::string& name = names[data[0] % names.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Rows plain = ReadRows(name, {text, TableSource::Form::Plain});
    if (ReadRows(name, {CSVConverter::EncryptTable(text), TableSource::Form::Encrypted}) != plain)
        std::abort();
    const Rows stored = ReadRows(name, {text, TableSource::Form::Encrypted});
    if (stored.error.empty() && stored.rows.empty())
        std::abort();  // a table text has three header lines, so it cannot be empty without an error

    Texts texts = BaseTables();
    texts[name] = TableSource::Text{text, TableSource::Form::Plain};
    const TableSource source = TableSource::FromTexts(std::move(texts));

    LoadOneOf(AllConfigDatabases{}, source, name);
    try {
        ConfigDataMgr registry(source);
    } catch (const TableLoadError& error) {
        if (error.location().table != name)
            std::abort();
    }
    for (const TableProblem& problem : ValidateTables(source)) {
        if (problem.message.empty() || problem.location.table.empty())
            std::abort();
    }
    return 0;
}
