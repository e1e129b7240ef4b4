#pragma once
#include <filesystem>
#include <optional>
#include <string>

struct CloudCredentials {
    std::string user;
    std::string password;
};

// The user's ~/.netrc: the login and password of a "machine" entry (or the "default" one). A file
// that others than its owner may read is refused, as is one that cannot be read; `problem` then
// says why (without a credential).
class NetrcCredentials {
public:
    // $HOME/.netrc; empty without a home folder.
    static std::filesystem::path DefaultPath();
    static std::optional<CloudCredentials> Find(const std::filesystem::path& file, const std::string& host,
                                                std::string& problem);
    // The entry for `host` in the text of a netrc file.
    static std::optional<CloudCredentials> FindInText(const std::string& text, const std::string& host);
};
