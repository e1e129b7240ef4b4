// parkloop-tables: encrypts, decrypts and validates the game's balance tables.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/TableFiles.h"
#include "config/TableSource.h"
#include "config/validation/TableValidator.h"

namespace {

// The first argument picks a folder-wide operation: encrypt and decrypt share Convert, which turns
// a folder result into a count or a list of problems, while validate loads the tables of one
// folder and runs ValidateTables over them. Each path ends in one of the three exit codes below,
// which main returns unchanged. Messages about wrong usage and failed conversions go to stderr,
// results to stdout.
constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;

constexpr std::string_view kUsageText =
    "usage: parkloop-tables encrypt CSV_DIR OUT_DIR\n"
    "       parkloop-tables decrypt IN_DIR OUT_DIR\n"
    "       parkloop-tables validate DIR\n"
    "       parkloop-tables --help\n";

constexpr std::string_view kHelpText =
    "Converts and checks the balance tables of parkloop.\n"
    "\n"
    "  encrypt CSV_DIR OUT_DIR  each table <Name>.csv of CSV_DIR becomes OUT_DIR/<Name>.txt, the stored\n"
    "                           form the game loads (Base64 of AES-128-CBC with the build's key)\n"
    "  decrypt IN_DIR OUT_DIR   each stored table <Name>.txt of IN_DIR becomes OUT_DIR/<Name>.csv\n"
    "  validate DIR             checks the tables of DIR (<Name>.csv, or else <Name>.txt) for everything\n"
    "                           the game needs of them; prints one line per problem\n"
    "  --help                   shows this text\n"
    "\n"
    "encrypt and decrypt need all fourteen tables and write nothing when one is missing or broken.\n"
    "Exit status: 0 done, 1 problems found, 2 wrong usage.\n";

int Usage(std::string_view message) {
    std::cerr << "parkloop-tables: " << message << "\n" << kUsageText;
    return kUsage;
}

// Returns kProblems even for an empty list, so a caller must decide beforehand that the run has
// failed.
int ReportProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        std::cerr << "parkloop-tables: " << problem << "\n";
    return kProblems;
}

int Convert(const TableFolderResult& result, std::string_view verb) {
    if (!result.ok())
        return ReportProblems(result.problems);
    std::cout << verb << " " << result.written.size() << " tables\n";
    return kOk;
}

int Validate(const std::filesystem::path& dir) {
    std::error_code error;
    // With an error_code a missing path gives false instead of an exception, so it ends in the
    // same message as a path that names a plain file.
    if (!std::filesystem::is_directory(dir, error))
        return ReportProblems({dir.string() + ": not a folder"});
    std::vector<TableProblem> problems = ValidateTables(TableSource::FromFolder(dir));
    // The problems are the result of this command and go to stdout, with the total on stderr.
    // Output piped elsewhere thus holds the problems alone: three of them give three entries there
    // and "3 problems" on the terminal.
    for (const TableProblem& problem : problems)
        std::cout << problem.ToString() << "\n";
    if (problems.empty()) {
        std::cout << dir.string() << ": the tables are valid\n";
        return kOk;
    }
    std::cerr << dir.string() << ": " << problems.size()
              << (problems.size() == 1 ? " problem\n" : " problems\n");
    return kProblems;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsageText << "\n" << kHelpText;
        return kOk;
    }
    if (command == "encrypt" || command == "decrypt") {
        // The command counts as an argument too, so two folders make 3; validate below needs 2 for
        // its one folder.
        if (args.size() != 3)
            return Usage(command + " takes two folders");
        if (command == "encrypt")
            return Convert(EncryptTableFolder(args[1], args[2]), "encrypted");
        return Convert(DecryptTableFolder(args[1], args[2]), "decrypted");
    }
    if (command == "validate") {
        if (args.size() != 2)
            return Usage("validate takes one folder");
        return Validate(args[1]);
    }
    // Every branch above returns, so only a command that matched none of them gets here.
    return Usage("unknown command \"" + command + "\"");
}
