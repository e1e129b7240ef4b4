#pragma once
#include <string>
#include <string_view>

#include "config/CSVConverter.h"

class TableSource;

// The decrypted text of the table at `dataPath`, white space trimmed at both ends as the cipher
// does. Throws TableLoadError naming the table when it is missing or does not decrypt.
std::string ReadTablePlainText(const TableSource& source, std::string_view dataPath);

// The table's data rows (header lines dropped). Throws TableLoadError.
CSVRows ReadTableRows(const TableSource& source, std::string_view dataPath);
