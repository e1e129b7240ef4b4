#pragma once
#include <vector>

#include "config/TableSource.h"
#include "config/validation/TableProblem.h"

// Checks a set of balance tables for everything the game's rules require of them: that every table
// loads (header, cells, rows), and that the contents are complete and consistent (levels, references
// between tables, fixed ids). Returns one problem per finding, in table order; empty when the tables
// are fit to ship.
std::vector<TableProblem> ValidateTables(const TableSource& source);
