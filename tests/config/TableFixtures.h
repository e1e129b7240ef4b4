#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/TableSource.h"

namespace tablefixtures {

// tests/fixtures/tables: "base" holds a small set of the fourteen tables that the validator accepts.
std::filesystem::path FixturesDir();
std::filesystem::path BaseDir();

// The base tables, with some replaced by the given texts (table name -> text) or by the files of
// `overlayDir` (<Name>.csv).
TableSource BaseWith(std::map<std::string, TableSource::Text, std::less<>> replaced);
TableSource BaseWithFolder(const std::filesystem::path& overlayDir);

// The three header lines of a base table followed by `rows`, joined with LF.
std::string WithRows(const std::string& table, const std::vector<std::string>& rows);
TableSource::Text Plain(std::string text);

}  // namespace tablefixtures
