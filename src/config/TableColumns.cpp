/*
 * Names the cell types as the table header writes them and sorts them into numbers and arrays.
 */
#include "config/TableColumns.h"

std::string_view CellTypeName(CellType type) {
    switch (type) {
        case CellType::Int:
            return "int";
        case CellType::Long:
            return "long";
        case CellType::Float:
            return "float";
        case CellType::Double:
            return "double";
        case CellType::Text:
            return "string";
        case CellType::IntArray:
            return "int[]";
        case CellType::LongArray:
            return "long[]";
        case CellType::FloatArray:
            return "float[]";
        case CellType::TextArray:
            return "string[]";
    }
    // Reached only by a value outside the enumerators, as each of them returns above; a new cell
    // type needs its own case.
    return "?";
}

bool IsNumberCell(CellType type) {
    return type == CellType::Int || type == CellType::Long || type == CellType::Float ||
           type == CellType::Double;
}

// Text is in neither group: both this and IsNumberCell return false for it.
bool IsArrayCell(CellType type) {
    return type == CellType::IntArray || type == CellType::LongArray || type == CellType::FloatArray ||
           type == CellType::TextArray;
}
