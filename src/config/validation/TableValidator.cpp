/*
 * Validates the balance tables in two stages and returns the problems found. The first stage reads
 * the text of each table and checks header, line ends, cell counts and cell types. Only if it
 * finds nothing are the tables loaded into a ConfigDataMgr and their contents checked, since those
 * checks need parsed records. Load and format exceptions are caught on the way and become problems
 * in the same TableReport. First-stage problems are returned in the order found, the later ones
 * sorted by table and line.
 */
#include "config/validation/TableValidator.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigDataMgr.h"
#include "config/TableHeader.h"
#include "config/validation/ContentChecks.h"
#include "engine/serialize/Utf8.h"

namespace {

// What is wrong with one cell, or nothing. Empty number cells read as 0 and are allowed.
std::optional<std::string> CellProblem(std::string_view cell, CellType type) {
    // Surrounding white space does not count against a number, and a cell of nothing but white
    // space is treated as empty.
    std::string_view trimmed = engine::TrimWhiteSpace(cell);
    try {
        switch (type) {
            case CellType::Int:
                if (trimmed.empty() || CSVConverter::ParseNumber<int32_t>(trimmed))
                    return std::nullopt;
                break;
            case CellType::Long:
                if (trimmed.empty() || CSVConverter::ParseNumber<int64_t>(trimmed))
                    return std::nullopt;
                break;
            case CellType::Float:
                if (trimmed.empty() || CSVConverter::ParseNumber<float>(trimmed))
                    return std::nullopt;
                break;
            case CellType::Double:
                if (trimmed.empty() || CSVConverter::ParseNumber<double>(trimmed))
                    return std::nullopt;
                break;
            case CellType::Text:
                return std::nullopt;
            case CellType::IntArray:
                // The array is thrown away; the conversion runs only for the CellError it may
                // raise, whose text becomes the problem.
                CSVConverter::ConvertToArray<int32_t>(trimmed);
                return std::nullopt;
            case CellType::LongArray:
                CSVConverter::ConvertToArray<int64_t>(trimmed);
                return std::nullopt;
            case CellType::FloatArray:
                CSVConverter::ConvertToArray<float>(trimmed);
                return std::nullopt;
            case CellType::TextArray:
                return std::nullopt;
        }
    } catch (const CellError& error) {
        return std::string(error.what());
    }
    // Reached only by the four single-number types, through the break after a failed parse. The
    // message quotes the cell untrimmed, as it stands in the table.
    const char* kind = type == CellType::Int || type == CellType::Long ? "a whole number" : "a number";
    return "\"" + std::string(cell) + "\" is not " + kind + " (the game refuses the table)";
}

// Lines and columns count from 1; a 0 is passed where the problem belongs to no single line or
// column.
TableLocation At(std::string_view table, int line, int column = 0, std::string_view name = {}) {
    return TableLocation{std::string(table), line, column, std::string(name)};
}

void CheckHeader(std::string_view table, std::string_view text, const std::vector<ColumnInfo>& columns,
                 TableReport& report) {
    for (int line = 1; line <= CSVConverter::kHeaderLines; ++line) {
        for (const HeaderProblem& problem : CheckHeaderLine(table, text, line, columns))
            report.Add(problem.location, problem.reason);
    }
}

void CheckLineEnds(std::string_view table, std::string_view text, TableReport& report) {
    std::vector<std::string_view> lines = CSVConverter::Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].ends_with('\r')) {
            report.Add(At(table, static_cast<int>(i) + 1),
                       "the line ends in CR LF; tables use LF line ends (a CR stays in the last cell)");
            // One report is enough: a file saved with CR LF would otherwise give one for every
            // line.
            return;
        }
    }
}

void CheckRow(std::string_view table, int line, const CSVRow& row, const std::vector<ColumnInfo>& columns,
              TableReport& report) {
    // An empty line splits into a single empty cell. Returning here keeps it from being reported
    // again for its cell count.
    if (row.size() == 1 && row[0].empty()) {
        report.Add(At(table, line), "the line is empty; the game cannot load the table");
        return;
    }
    if (row.size() != columns.size()) {
        std::string consequence = row.size() < columns.size() ? "; the game cannot load the table"
                                                              : "; is there a comma inside a cell?";
        report.Add(At(table, line), "the row has " + std::to_string(row.size()) + " cells; the table has " +
                                        std::to_string(columns.size()) + " columns" + consequence);
    }
    // After a wrong cell count the cells that do have a column are still checked: with 5 cells and
    // 6 columns, the first 5.
    for (size_t i = 0; i < std::min(row.size(), columns.size()); ++i) {
        std::string_view cell = row[i];
        // The CR of a CR LF line end sticks to the last cell. CheckLineEnds reports it, so it is
        // dropped here to keep it out of the cell's own check and message.
        if (i + 1 == row.size() && cell.ends_with('\r'))
            cell.remove_suffix(1);
        if (auto problem = CellProblem(cell, columns[i].type)) {
            report.Add(At(table, line, static_cast<int>(i) + 1, columns[i].name), *problem);
        }
    }
}

// Everything that makes a table load or fail to load, and how its text is laid out.
template <class TTable>
void CheckStructure(const TableSource& source, TableReport& report) {
    // Created only to ask for its name and data path; no records are loaded into it.
    TTable table;
    std::string name(table.TableName());
    std::vector<ColumnInfo> columns = ColumnInfos<typename TTable::Record>();
    std::string text;
    try {
        text = ReadTablePlainText(source, table.DataPath());
    } catch (const TableLoadError& error) {
        report.Add(error.location(), error.reason());
        // Without text there is nothing further to check in this table; the other tables still get
        // their turn.
        return;
    }
    CSVRows rows;
    try {
        rows = CSVConverter::SplitCSVText(text);
    } catch (const TableFormatError& error) {
        report.Add(At(name, 0), error.what());
        return;
    }
    CheckHeader(name, text, columns, report);
    CheckLineEnds(name, text, report);
    for (size_t i = 0; i < rows.size(); ++i)
        CheckRow(name, TableReport::LineOfRecord(i), rows[i], columns, report);
}

// The unnamed TableList argument serves only to deduce the table types. The fold over the comma
// operator runs them from left to right, so problems come out in list order.
template <class... TTables>
void CheckAllStructures(TableList<TTables...>, const TableSource& source, TableReport& report) {
    (CheckStructure<TTables>(source, report), ...);
}

// Table by table in registration order, each from its first line to its last.
void SortByPlace(std::vector<TableProblem>& problems) {
    std::vector<std::string> names = ConfigTableNames();
    auto order = [&](const TableProblem& problem) {
        auto found = std::find(names.begin(), names.end(), problem.location.table);
        return std::pair(found - names.begin(), problem.location.line);
    };
    // A stable sort keeps problems on the same line in the order in which the checks found them.
    std::stable_sort(problems.begin(), problems.end(),
                     [&](const TableProblem& a, const TableProblem& b) { return order(a) < order(b); });
}

}  // namespace

std::vector<TableProblem> ValidateTables(const TableSource& source) {
    TableReport report;
    CheckAllStructures(AllConfigDatabases{}, source, report);
    // Ends the run before loading, so the content checks never see tables whose text is already
    // known to be faulty.
    if (!report.empty())
        return report.problems();
    // Loading can still fail after a successful first stage; the exception then becomes one more
    // problem and does not reach the caller.
    try {
        ConfigDataMgr registry(source);
        CheckContents(registry, report);
    } catch (const TableLoadError& error) {
        report.Add(error.location(), error.reason());
    }
    // A copy, because the report hands out its list only as const and sorting needs to reorder it.
    std::vector<TableProblem> problems = report.problems();
    SortByPlace(problems);
    return problems;
}
