#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/CSVConverter.h"
#include "config/TableColumns.h"
#include "config/TableError.h"

// One thing wrong with the contents of a balance table.
struct TableProblem {
    TableLocation location;
    std::string message;

    // "ParkConfig, line 5, column 6 (sceneName): park 2 has 2 scene names; ..."
    std::string ToString() const { return location.Describe() + ": " + message; }
};

// Collects the problems the checks find, located by table class, record index and field name.
class TableReport {
public:
    void Add(TableLocation location, std::string message);

    // A problem of the whole table TTable.
    template <class TTable>
    void AtTable(std::string message) {
        Add(TableLocation{TableNameOf<TTable>(), 0, 0, {}}, std::move(message));
    }
    // A problem of the record at `index` (from 0, in table order), in the column that fills `field`.
    template <class TTable>
    void AtRecord(size_t index, std::string_view field, std::string message) {
        using Record = typename TTable::Record;
        Add(TableLocation{TableNameOf<TTable>(), LineOfRecord(index), ColumnNumber<Record>(field),
                          std::string(field)},
            std::move(message));
    }

    const std::vector<TableProblem>& problems() const { return problems_; }
    bool empty() const { return problems_.empty(); }

    static int LineOfRecord(size_t index) { return static_cast<int>(index) + CSVConverter::kHeaderLines + 1; }

    template <class TTable>
    static std::string TableNameOf() {
        return std::string(TTable().TableName());
    }

private:
    std::vector<TableProblem> problems_;
};
