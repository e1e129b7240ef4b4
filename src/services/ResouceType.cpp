/*
 * Gives each resource kind its text by using the enum value as a table index.
 */
#include "services/ResouceType.h"

#include <array>

std::string_view ResouceTypeName(ResouceType type) {
    // The order must follow the enum: Car is 4 and reads the fifth name.
    static constexpr std::array<std::string_view, static_cast<size_t>(ResouceType::Count)> kNames{
        "UI", "Icon", "TemplateItem", "Atlas", "Car", "Customer", "IdlePos", "Park"};
    // A negative value turns into a huge index and so also gives "Count".
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Count");
}
