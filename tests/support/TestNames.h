#pragma once
#include <cctype>
#include <string>

// A case's description as a GoogleTest parameter name: every character that is not a letter or a
// digit becomes '_'.
inline std::string TestNameOf(std::string description) {
    for (char& c : description)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return description;
}
