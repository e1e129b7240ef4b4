/*
 * Builds the message of a failed table load from its location and reason.
 */
#include "config/TableError.h"

std::string TableLocation::Describe() const {
    std::string text = table;
    if (line > 0)
        text += ", line " + std::to_string(line);
    if (column > 0)
        text += ", column " + std::to_string(column);
    if (!columnName.empty())
        text += " (" + columnName + ")";
    return text;
}

// The base class is initialized first, so Describe() reads the location before it is moved into
// location_.
TableLoadError::TableLoadError(TableLocation location, const std::string& reason)
    : std::runtime_error("balance table " + location.Describe() + ": " + reason),
      location_(std::move(location)),
      reason_(reason) {}
