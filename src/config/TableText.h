#pragma once
#include <string>
#include <string_view>

#include "config/CSVConverter.h"

class TableSource;

// The decrypted text of the table at `dataPath`, white space trimmed at both ends as the cipher
// does. Throws TableLoadError naming the table when it is missing or does not decrypt.
std::string ReadTablePlainText(const TableSource& source, std::string_view dataPath);

// Where the first character of a decoded table text lies that no table holds: U+FFFD (bytes that
// were not UTF-8) or a control character other than tab, CR and LF; npos when there is none.
size_t FindNonText(std::string_view text);
