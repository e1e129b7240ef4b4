#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Row lookups that the rules need to succeed. The tables must hold these rows; a missing one is a
// data error, reported as an exception that names what was looked for.

class MissingTableRow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Row, class Predicate>
const Row* FindFirstRow(const std::vector<Row>& rows, Predicate&& matches) {
    for (const Row& row : rows)
        if (matches(row))
            return &row;
    return nullptr;
}

// `describe` names the row looked for; it is only called when the row is missing.
template <class Row, class Predicate, class Describe>
const Row& RequireFirstRow(const std::vector<Row>& rows, Predicate&& matches, Describe&& describe) {
    if (const Row* row = FindFirstRow(rows, matches))
        return *row;
    throw MissingTableRow("no table row for " + std::string(describe()));
}

template <class Row>
const Row& RequireLastRow(const std::vector<Row>& rows, std::string_view table) {
    if (rows.empty())
        throw MissingTableRow(std::string(table) + " has no rows");
    return rows.back();
}
