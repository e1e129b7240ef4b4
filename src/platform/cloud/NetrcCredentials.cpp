/*
 * Finds the login for a host in a netrc file in two stages. Find checks the file itself (present,
 * regular, closed to group and others) and reads it whole; FindInText then splits the text into
 * words and walks them once, so a keyword and its value may stand on different lines. An empty
 * result with no problem text means there was nothing to use, as opposed to a file that was
 * refused.
 */
#include "platform/cloud/NetrcCredentials.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

std::filesystem::path NetrcCredentials::DefaultPath() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return {};
    return std::filesystem::path(home) / ".netrc";
}

std::optional<CloudCredentials> NetrcCredentials::Find(const std::filesystem::path& file,
                                                       const std::string& host, std::string& problem) {
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0)
        return std::nullopt;  // no file: no credentials, nothing wrong
    if (!S_ISREG(info.st_mode)) {
        problem = file.string() + " is not a file";
        return std::nullopt;
    }
    // One permission bit for group or others is enough to refuse the file: mode 0644 leaves 044
    // after the mask, 0600 leaves 0.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = file.string() + " may be read by others; it is not used (chmod 600 it)";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FindInText(text.str(), host);
}

// Entries are "machine NAME" or "default" followed by "login", "password" and "account" pairs; a
// "macdef" runs to the next empty line.
std::optional<CloudCredentials> NetrcCredentials::FindInText(const std::string& text,
                                                             const std::string& host) {
    std::istringstream lines(text);
    std::vector<std::string> tokens;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        if (words >> word && word == "macdef") {
            while (std::getline(lines, line) && !line.empty()) {
            }
            continue;
        }
        // The macdef test has already taken the first word, so it is pushed before the next one is
        // read; a failed read leaves the word empty and ends the loop.
        for (; !word.empty(); word.clear(), words >> word)
            tokens.push_back(word);
    }
    std::optional<CloudCredentials> found, fallback;
    std::optional<CloudCredentials>* current = nullptr;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const bool hasValue = i + 1 < tokens.size();
        if (token == "machine" && hasValue) {
            // The first entry for the host counts. For a repeat or another host, current is null
            // and the values that follow are consumed without being stored.
            current = tokens[++i] == host && !found ? &found : nullptr;
            if (current != nullptr)
                current->emplace();
        } else if (token == "default") {
            current = !fallback ? &fallback : nullptr;
            if (current != nullptr)
                current->emplace();
        } else if ((token == "login" || token == "password" || token == "account") && hasValue) {
            // Stepping over the value keeps a password that happens to read "machine" from opening
            // a new entry.
            const std::string& value = tokens[++i];
            if (current != nullptr && *current) {
                if (token == "login")
                    (*current)->user = value;
                else if (token == "password")
                    (*current)->password = value;
            }
        }
    }
    // A machine entry without a login does not count, so the default entry can still answer.
    if (found && !found->user.empty())
        return found;
    if (fallback && !fallback->user.empty())
        return fallback;
    return std::nullopt;
}
