#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "config/TableColumns.h"
#include "config/TableError.h"

// One thing wrong with a table's header lines.
struct HeaderProblem {
    TableLocation location;
    std::string reason;
};

// Checks header line `line` (1 notes, 2 types, 3 field names) of a table's plain text against the
// columns its record reads: as many cells as columns, and on lines 2 and 3 each column's type name
// and field name. An extra, missing, renamed or swapped column shows here.
std::vector<HeaderProblem> CheckHeaderLine(std::string_view table, std::string_view text, int line,
                                           const std::vector<ColumnInfo>& columns);

// True when `written` is a type name authors may write on line 2 for a column of `type`.
bool TypeNameFits(std::string_view written, CellType type);
