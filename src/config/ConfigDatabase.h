#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "config/IDatabase.h"
#include "config/TableColumns.h"
#include "config/TableError.h"
#include "config/TableHeader.h"
#include "config/TableSource.h"
#include "config/TableText.h"

// The shape shared by every table: the records in row order, found by their first column (the key).
// Lookups scan in row order and the first match wins; there is no index.
template <class TData>
class ConfigDatabase : public IDatabase {
public:
    using Record = TData;

    uint32_t TypeID() const override { return TYPE_ID; }
    std::string_view DataPath() const override { return DATA_PATH; }
    std::string_view TableName() const { return TableSource::TableName(DATA_PATH); }

    // Reads the table, checking its header lines against the columns, every cell, and that it has
    // rows with distinct keys. Throws TableLoadError naming the table, line and column.
    void Load(const TableSource& source) override {
        const std::string text = ReadTablePlainText(source, DATA_PATH);
        CheckCharacters(text);
        CSVRows rows = SplitRows(text);
        CheckHeader(text);
        std::vector<TData> datas = GetAllData(rows);
        CheckKeys(datas);
        m_datas = std::move(datas);
    }

    // The first record whose key equals `key`, or nullptr.
    const TData* GetDataByKey(int32_t key) const {
        auto keyField = std::get<0>(TData::Columns()).field;
        for (const TData& data : m_datas) {
            if (data.*keyField == key)
                return &data;
        }
        return nullptr;
    }

    // The table's own list (callers only read it).
    const std::vector<TData>& FindAll() const { return m_datas; }
    // A new list of the records that satisfy `handler`, in row order.
    std::vector<const TData*> FindAll(const std::function<bool(const TData&)>& handler) const {
        std::vector<const TData*> found;
        for (const TData& data : m_datas) {
            if (handler(data))
                found.push_back(&data);
        }
        return found;
    }

    int GetCount() const { return static_cast<int>(m_datas.size()); }

protected:
    ConfigDatabase(uint32_t typeId, std::string_view dataPath) : TYPE_ID(typeId), DATA_PATH(dataPath) {}

private:
    CSVRows SplitRows(const std::string& text) const {
        try {
            return CSVConverter::SplitCSVText(text);
        } catch (const TableFormatError& error) {
            throw TableLoadError(TableLocation{std::string(TableName()), 0, 0, {}}, error.what());
        }
    }

    // A changed character of the stored text garbles a whole block of 16 bytes: they show as
    // bytes that are not text (U+FFFD once decoded) or as control characters.
    void CheckCharacters(std::string_view text) const {
        size_t bad = FindNonText(text);
        if (bad == std::string_view::npos)
            return;
        std::string_view before = text.substr(0, bad);
        const size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
        const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
        const size_t column = static_cast<size_t>(std::count(before.begin() + lineStart, before.end(), ','));
        std::vector<ColumnInfo> infos = ColumnInfos<TData>();
        const bool named = line > CSVConverter::kHeaderLines && column < infos.size();
        throw TableLoadError(TableLocation{std::string(TableName()), line, static_cast<int>(column) + 1,
                                           named ? std::string(infos[column].name) : std::string()},
                             "the text holds bytes that are not text; the table is damaged");
    }

    void CheckHeader(std::string_view text) const {
        for (int line = 2; line <= CSVConverter::kHeaderLines; ++line) {
            std::vector<HeaderProblem> problems =
                CheckHeaderLine(TableName(), text, line, ColumnInfos<TData>());
            if (!problems.empty())
                throw TableLoadError(problems.front().location, problems.front().reason);
        }
    }

    void CheckKeys(const std::vector<TData>& datas) const {
        if (datas.empty())
            throw TableLoadError(TableLocation{std::string(TableName()), 0, 0, {}}, "the table has no rows");
        if constexpr (requires { TData::kKeyless; })
            return;  // one row of settings, never looked up by key
        auto key = std::get<0>(TData::Columns());
        auto keyField = key.field;
        std::unordered_map<int32_t, size_t> rowOfKey;
        for (size_t i = 0; i < datas.size(); ++i) {
            auto [first, inserted] = rowOfKey.emplace(datas[i].*keyField, i);
            if (!inserted) {
                throw TableLoadError(Location(i, 0),
                                     std::string(key.name) + " " + std::to_string(datas[i].*keyField) +
                                         " is already on line " + std::to_string(LineOf(first->second)));
            }
        }
    }

    static int LineOf(size_t rowIndex) { return static_cast<int>(rowIndex) + CSVConverter::kHeaderLines + 1; }

    std::vector<TData> GetAllData(const CSVRows& rows) const {
        std::vector<TData> datas;
        datas.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            datas.push_back(MakeRecord(rows[i], i));
        return datas;
    }

    TData MakeRecord(const CSVRow& row, size_t rowIndex) const {
        constexpr size_t columns = ColumnCount<TData>();
        if (row.size() > columns) {
            throw TableLoadError(TableLocation{std::string(TableName()), LineOf(rowIndex), 0, {}},
                                 "the row has " + std::to_string(row.size()) + " cells; the table has " +
                                     std::to_string(columns) + " columns");
        }
        if (row.size() < columns) {
            std::string reason = row.size() == 1 && row[0].empty()
                                     ? "the line is empty"
                                     : "the row has " + std::to_string(row.size()) + " cells";
            throw TableLoadError(Location(rowIndex, row.size()),
                                 reason + "; the table has " + std::to_string(columns) + " columns");
        }
        TData data;
        size_t column = 0;
        try {
            FillRecord(row, data, column);
        } catch (const CellError& error) {
            throw TableLoadError(Location(rowIndex, column), error.what());
        }
        return data;
    }

    TableLocation Location(size_t rowIndex, size_t column) const {
        std::vector<ColumnInfo> infos = ColumnInfos<TData>();
        if (column >= infos.size())
            return TableLocation{std::string(TableName()), LineOf(rowIndex), 0, {}};
        return TableLocation{std::string(TableName()), LineOf(rowIndex), static_cast<int>(column) + 1,
                             std::string(infos.at(column).name)};
    }

    const uint32_t TYPE_ID;
    const std::string_view DATA_PATH;
    std::vector<TData> m_datas;
};
