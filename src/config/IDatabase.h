#pragma once
#include <cstdint>
#include <string_view>

class TableSource;

// The contract of every balance table: its registry id, its resource path, and loading.
class IDatabase {
public:
    virtual ~IDatabase() = default;
    virtual uint32_t TypeID() const = 0;
    virtual std::string_view DataPath() const = 0;
    // Reads and parses the table, replacing the records held before. Throws TableLoadError.
    virtual void Load(const TableSource& source) = 0;
};
