/*
 * Reads the save fixtures and builds from each one's JSON description the PlayerData it should
 * load as. Fill walks a record's fields through VisitFields and hands each to the Set overload for
 * its type; nested records lead back into Fill. Names are matched in both directions, so a fixture
 * and the record type cannot drift apart unnoticed.
 */
#include "FixtureRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "economy/PlayerDataJson.h"
#include "support/TestPaths.h"

namespace savetest {
namespace {

using Json = nlohmann::ordered_json;

// Only ticks and kind count; a kind other than Utc or Local is taken as Unspecified.
engine::DateTime Date(const Json& j) {
    const std::string kind = j.at("kind");
    auto k = kind == "Utc"     ? engine::DateTimeKind::Utc
             : kind == "Local" ? engine::DateTimeKind::Local
                               : engine::DateTimeKind::Unspecified;
    return engine::DateTime(j.at("ticks").get<int64_t>(), k);
}

void Set(const Json& j, int32_t& f) {
    f = j.get<int32_t>();
}
void Set(const Json& j, int64_t& f) {
    f = j.get<int64_t>();
}
void Set(const Json& j, bool& f) {
    f = j.get<bool>();
}
void Set(const Json& j, double& f) {
    f = j.get<double>();
}
void Set(const Json& j, engine::DateTime& f) {
    f = Date(j);
}

// Declared ahead because the overloads for nested records call Fill, whose definition in turn
// needs those overloads.
template <class R>
void Fill(const Json& j, R& record);

void Set(const Json& j, ParkData& f) {
    Fill(j, f);
}
void Set(const Json& j, CarData& f) {
    Fill(j, f);
}

template <class V>
void Set(const Json& j, OrderedMap<int32_t, V>& map) {
    // JSON keys are strings, hence stoi. ordered_json keeps the file's order, so items are added
    // in that order.
    for (const auto& [key, value] : j.items()) {
        V item{};
        Set(value, item);
        map.Add(std::stoi(key), item);
    }
}

void Set(const Json& j, OrderedSet<int32_t>& set) {
    for (const Json& e : j)
        set.Add(e.get<int32_t>());
}

template <class R>
void Fill(const Json& j, R& record) {
    size_t used = 0;
    VisitFields(record, [&](const char* name, auto& field) {
        // ASSERT leaves only this lambda: a missing field is reported and not counted, and the
        // walk goes on with the next field.
        ASSERT_TRUE(j.contains(name)) << name;
        Set(j.at(name), field);
        ++used;
    });
    EXPECT_EQ(used, j.size()) << "the fixture has members the record lacks";
}

}  // namespace

std::filesystem::path FixtureDir() {
    return testsupport::SourceDir() / "tests" / "fixtures" / "save";
}

std::vector<std::string> FixtureNames() {
    return {"bare", "newplayer", "version101", "rich", "removed", "utc", "local_tz"};
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The streambuf iterator keeps white-space bytes; a file that cannot be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

PlayerData ExpectedRecord(const std::string& name) {
    std::ifstream in(FixtureDir() / (name + ".json"));
    PlayerData record;
    // A missing or malformed file makes parse throw, which fails the calling test.
    Fill(Json::parse(in), record);
    return record;
}

}  // namespace savetest

// Lets test failures show a record as its JSON form plus the raw dates.
void PrintTo(const PlayerData& data, std::ostream* os) {
    *os << PlayerDataJson::Write(data) << " dates(raw): " << data.dtDrawCarFree.ToBinaryRaw() << " "
        << data.dtOfflineTime.ToBinaryRaw() << " " << data.dateTimeLastSignin.ToBinaryRaw();
}
