#pragma once
#include <stdexcept>
#include <string>

// Where in a balance table something is wrong. Line numbers count the file's lines from 1 (the three
// header lines included, so the first record is on line 4); 0 means the table as a whole.
struct TableLocation {
    std::string table;  // the table's name, e.g. "ParkLvlConfig"
    int line = 0;
    int column = 0;          // from 1; 0 means the whole line
    std::string columnName;  // the record field the column fills

    // "ParkLvlConfig, line 7, column 4 (speedLvlupCost)"
    std::string Describe() const;
};

// A table could not be loaded: missing, not decryptable, too few lines, a short row or a bad array
// element. Start-up stops with this message; nothing is loaded in its place.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(TableLocation location, const std::string& reason);
    const TableLocation& location() const { return location_; }
    const std::string& reason() const { return reason_; }

private:
    TableLocation location_;
    std::string reason_;
};

// A table text that does not have the table layout (fewer than the three header lines).
class TableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cell that cannot be converted to its field (an array element that is not a number). Raised by the
// converter, which does not know the table; the table's loader adds the location.
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
