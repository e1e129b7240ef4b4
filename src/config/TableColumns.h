#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/CSVConverter.h"
#include "config/TableError.h"
#include "engine/serialize/Utf8.h"

// The kinds of cell a table column can hold, with the type names of header line 2.
enum class CellType { Int, Long, Float, Double, Text, IntArray, LongArray, FloatArray, TextArray };

std::string_view CellTypeName(CellType type);
bool IsNumberCell(CellType type);
bool IsArrayCell(CellType type);

template <class TField>
constexpr CellType CellTypeOf();
template <>
constexpr CellType CellTypeOf<int32_t>() {
    return CellType::Int;
}
template <>
constexpr CellType CellTypeOf<int64_t>() {
    return CellType::Long;
}
template <>
constexpr CellType CellTypeOf<float>() {
    return CellType::Float;
}
template <>
constexpr CellType CellTypeOf<double>() {
    return CellType::Double;
}
template <>
constexpr CellType CellTypeOf<std::string>() {
    return CellType::Text;
}
template <>
constexpr CellType CellTypeOf<std::vector<int32_t>>() {
    return CellType::IntArray;
}
template <>
constexpr CellType CellTypeOf<std::vector<int64_t>>() {
    return CellType::LongArray;
}
template <>
constexpr CellType CellTypeOf<std::vector<float>>() {
    return CellType::FloatArray;
}
template <>
constexpr CellType CellTypeOf<std::vector<std::string>>() {
    return CellType::TextArray;
}

// One column of a table: the record field it fills, by position.
template <class TRecord, class TField>
struct TableColumn {
    std::string_view name;
    TField TRecord::*field;
};

template <class TRecord, class TField>
constexpr TableColumn<TRecord, TField> Column(std::string_view name, TField TRecord::*field) {
    return {name, field};
}

struct ColumnInfo {
    std::string_view name;
    CellType type;
};

// A record class lists its columns in order as `static auto Columns()` returning a tuple of TableColumn.
template <class TRecord>
std::vector<ColumnInfo> ColumnInfos() {
    return std::apply(
        [](auto... column) {
            return std::vector<ColumnInfo>{ColumnInfo{
                column.name,
                CellTypeOf<std::remove_cvref_t<decltype(std::declval<TRecord>().*column.field)>>()}...};
        },
        TRecord::Columns());
}

template <class TRecord>
constexpr size_t ColumnCount() {
    return std::tuple_size_v<decltype(TRecord::Columns())>;
}

// Position (from 1) of the column that fills `name`; 0 when the record has no such field.
template <class TRecord>
int ColumnNumber(std::string_view name) {
    std::vector<ColumnInfo> columns = ColumnInfos<TRecord>();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The cell rules: numbers are trimmed and parsed (an empty cell is 0; anything else that does not
// parse throws CellError), text is taken unchanged, an array cell is trimmed and split (a bad
// element throws CellError).
template <class TField>
void FillCell(std::string_view cell, TField& out) {
    if constexpr (std::is_same_v<TField, std::string>) {
        out.assign(cell);
    } else if constexpr (std::is_arithmetic_v<TField>) {
        std::string_view trimmed = engine::TrimWhiteSpace(cell);
        std::optional<TField> value = CSVConverter::ParseNumber<TField>(trimmed);
        if (!value && !trimmed.empty()) {
            throw CellError("\"" + std::string(cell) + "\" is not " +
                            (std::is_integral_v<TField> ? "a whole number in range" : "a number"));
        }
        out = value.value_or(TField{});
    } else {
        out = CSVConverter::ConvertToArray<typename TField::value_type>(engine::TrimWhiteSpace(cell));
    }
}

// Fills every field of `record` from the row's cells, column by column. The row must have at least
// ColumnCount<TRecord>() cells. On a CellError, `failedColumn` names the column (from 0).
template <class TRecord>
void FillRecord(const CSVRow& row, TRecord& record, size_t& failedColumn) {
    size_t index = 0;
    std::apply(
        [&](auto... column) {
            ((failedColumn = index, FillCell(row[index], record.*column.field), ++index), ...);
        },
        TRecord::Columns());
}
