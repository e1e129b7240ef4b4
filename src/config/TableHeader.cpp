/*
 * Compares the header lines of a table with the columns that its record type declares.
 * CheckHeaderLine splits the text into cells with the CSVConverter call for that line, compares
 * the cell count, and then goes through the cells by position. On the types line it asks
 * TypeNameFits about each cell; on the field names line it wants an exact match. Findings are
 * collected and returned, so one call can report several columns.
 */
#include "config/TableHeader.h"

#include <algorithm>
#include <cctype>

#include "config/CSVConverter.h"
#include "engine/serialize/Utf8.h"

namespace {

// The four-iterator form of std::equal also compares lengths, so "int" does not match "int32". The
// casts to unsigned char are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<std::string> HeaderCells(std::string_view text, int line) {
    switch (line) {
        case 1:
            return CSVConverter::SerializeCSVNote(text);
        case 2:
            return CSVConverter::SerializeCSVType(text);
        default:
            return CSVConverter::SerializeCSVParameter(text);
    }
}

}  // namespace

// Compares the "[]" suffix first, then the element name without regard to case. For example
// "Int32[]" for an IntArray column loses its suffix, the column type maps to Int, and "Int32"
// matches "int32".
bool TypeNameFits(std::string_view written, CellType type) {
    static const std::vector<std::pair<CellType, std::vector<std::string_view>>> kNames = {
        {CellType::Int, {"int", "int32"}},      {CellType::Long, {"long", "int64"}},
        {CellType::Float, {"float", "single"}}, {CellType::Double, {"double"}},
        {CellType::Text, {"string", "text"}},
    };
    bool array = written.ends_with("[]");
    if (array != IsArrayCell(type))
        return false;
    if (array)
        written.remove_suffix(2);
    // kNames lists element types only, so an array type is mapped to its element before the
    // lookup. A new array type needs a case here, or its lookup finds no entry and gives false.
    CellType element = type;
    switch (type) {
        case CellType::IntArray:
            element = CellType::Int;
            break;
        case CellType::LongArray:
            element = CellType::Long;
            break;
        case CellType::FloatArray:
            element = CellType::Float;
            break;
        case CellType::TextArray:
            element = CellType::Text;
            break;
        default:
            break;
    }
    for (const auto& [kind, names] : kNames) {
        if (kind != element)
            continue;
        return std::any_of(names.begin(), names.end(),
                           [&](std::string_view n) { return EqualsIgnoringCase(n, written); });
    }
    return false;
}

std::vector<HeaderProblem> CheckHeaderLine(std::string_view table, std::string_view text, int line,
                                           const std::vector<ColumnInfo>& columns) {
    // The empty entry at index 0 lets the line number index the array directly, so `line` must be
    // 1 to 3.
    static const char* kLineNames[] = {"", "notes", "types", "field names"};
    std::vector<HeaderProblem> problems;
    auto at = [&](int column, std::string_view name) {
        return TableLocation{std::string(table), line, column, std::string(name)};
    };
    const std::vector<std::string> cells = HeaderCells(text, line);
    // A wrong count is reported at column 0 with no name, since it belongs to the line and not to
    // one cell. The check goes on, so the cells that do exist are still compared.
    if (cells.size() != columns.size()) {
        problems.push_back({at(0, {}), std::string("the ") + kLineNames[line] + " line has " +
                                           std::to_string(cells.size()) + " cells; the table has " +
                                           std::to_string(columns.size()) + " columns"});
    }
    // Notes are free text, so only their number is checked.
    if (line == 1)
        return problems;
    // The smaller size keeps both indexes in range when the counts differ. With the cells "ID,
    // count" against the columns ID, type, count, cell 2 is reported because "count" stands where
    // "type" is expected.
    for (size_t i = 0; i < std::min(cells.size(), columns.size()); ++i) {
        std::string_view written = engine::TrimWhiteSpace(cells[i]);
        const ColumnInfo& column = columns[i];
        int number = static_cast<int>(i) + 1;
        if (line == 2 && !TypeNameFits(written, column.type)) {
            problems.push_back({at(number, column.name), "type \"" + std::string(written) +
                                                             "\"; the column holds " +
                                                             std::string(CellTypeName(column.type))});
        }
        // Unlike type names, field names must match in case as well; only the surrounding white
        // space is ignored.
        if (line == 3 && written != column.name) {
            problems.push_back({at(number, column.name), "field name \"" + std::string(written) +
                                                             "\"; expected \"" + std::string(column.name) +
                                                             "\""});
        }
    }
    return problems;
}
