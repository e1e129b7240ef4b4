/*
 * Checks the JSON form of a player record in both directions: PlayerDataJson::Write must give
 * fixed member names, order and value forms, and Read must bring back an equal record or fail with
 * a reason. Tests of good text read it through MustRead, while the rejection test calls Read
 * directly to see its error and the untouched target. Local times are written with an offset, so
 * the tests that expect a certain one hold a ScopedTimeZone for their whole body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "FixtureRecords.h"
#include "clock/ScopedTimeZone.h"
#include "economy/PlayerDataJson.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::DateTime;
using engine::DateTimeKind;

// A failed read is recorded with EXPECT, not ASSERT, so the caller still gets a record back and
// goes on; its later comparisons may then fail as a consequence of the first error.
PlayerData MustRead(const std::string& text) {
    PlayerData data;
    std::string error;
    EXPECT_TRUE(PlayerDataJson::Read(text, data, error)) << error;
    return data;
}

TEST(PlayerDataJson, EveryFixtureRecordSurvivesItsJsonForm) {
    for (const std::string& name : savetest::FixtureNames()) {
        SCOPED_TRACE(name);
        PlayerData record = savetest::ExpectedRecord(name);
        EXPECT_EQ(MustRead(PlayerDataJson::Write(record)), record);
    }
}

TEST(PlayerDataJson, WritesMembersInFieldOrderWithTheGamesValueForms) {
    // POSIX zone strings count west of Greenwich as positive, so "CST-8" is eight hours ahead of
    // UTC and local times end in +08:00.
    ScopedTimeZone tz("CST-8");
    PlayerData data = savetest::ExpectedRecord("rich");
    // A whole number in a double member shows whether the writer keeps the fraction: 100 has to
    // come out as 100.0, not as an integer.
    data.dbDiamond = 100;
    data.dtDrawCarFree = DateTime(2026, 12, 23, 0, 10, 0, DateTimeKind::Utc);
    Json json = Json::parse(PlayerDataJson::Write(data));
    Json bare = Json::parse(PlayerDataJson::Write(PlayerData{}));

    std::vector<std::string> names;
    for (const auto& [name, value] : json.items())
        names.push_back(name);
    ASSERT_EQ(names.size(), 33u);
    EXPECT_EQ(names.front(), "nVersion");
    EXPECT_EQ(names[15], "dtDrawCarFree");
    EXPECT_EQ(names.back(), "nSigninRewardGettedDays");

    // These checks look at the raw text because parsing would hide what they test: 100.0 and 100
    // compare equal as Json values, and the compact spacing is lost.
    std::string text = PlayerDataJson::Write(data);
    EXPECT_NE(text.find("\"dbDiamond\":100.0,"), std::string::npos);
    EXPECT_NE(text.find("\"lSaveVersion\":4294967296,"), std::string::npos);
    EXPECT_NE(text.find("\"dicOwnParkData\":{\"1\":{\"nId\":1,"), std::string::npos);
    EXPECT_NE(text.find("\"dicOwnCarData\":{\"1\":{\"nId\":1,\"nLvl\":9},\"6\""), std::string::npos);
    EXPECT_NE(text.find("\"UnlockCarIDs\":[1,2,3,4,5,6,12,18]"), std::string::npos);
    EXPECT_EQ(json["dtDrawCarFree"], "2026-12-23T00:10:00Z");
    EXPECT_EQ(json["dtOfflineTime"], "2026-12-22T23:59:59.1234567+08:00");
    EXPECT_EQ(bare["dtOfflineTime"], "0001-01-01T00:00:00");
    EXPECT_EQ(json["dicOwnParkData"]["3"]["dicDecorateLvl"], Json::parse(R"({"3": 2})"));
}

TEST(PlayerDataJson, DatesKeepEveryFractionDigitAndTheKind) {
    // An offset that is not a whole number of hours shows that the minutes are written and read
    // too. The local time at tick 0 is the hard case: at +05:45 its UTC instant lies before year
    // 1, so going through UTC must not clamp or reject it.
    ScopedTimeZone tz("NPT-5:45");
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime(0, DateTimeKind::Unspecified), "0001-01-01T00:00:00"},
        {DateTime(0, DateTimeKind::Utc), "0001-01-01T00:00:00Z"},
        {DateTime(0, DateTimeKind::Local), "0001-01-01T00:00:00+05:45"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Local), "9999-12-31T23:59:59.9999999+05:45"},
        {DateTime(639335807991234567, DateTimeKind::Utc), "2026-12-22T23:59:59.1234567Z"},
        {DateTime(639335807990000000, DateTimeKind::Unspecified), "2026-12-22T23:59:59"},
        {DateTime(639335807991000000, DateTimeKind::Unspecified), "2026-12-22T23:59:59.1"},
        {DateTime(639335807990000001, DateTimeKind::Unspecified), "2026-12-22T23:59:59.0000001"},
    };
    // Each date goes out and back, and the raw forms are compared at the end. A tick is 100 ns, so
    // the last seven digits of the tick count are the fraction: ...1234567 gives .1234567,
    // ...1000000 is cut to .1, and ...0000000 leaves no fraction.
    for (const Case& c : cases) {
        PlayerData data;
        data.dtOfflineTime = c.date;
        Json json = Json::parse(PlayerDataJson::Write(data));
        EXPECT_EQ(json["dtOfflineTime"], c.text);
        PlayerData back = MustRead(json.dump());
        EXPECT_EQ(back.dtOfflineTime.ToBinaryRaw(), c.date.ToBinaryRaw()) << c.text;
    }
}

TEST(PlayerDataJson, ALocalTimeFromAnotherZoneIsConvertedIntoThisOne) {
    ScopedTimeZone tz("CST-8");
    PlayerData data = MustRead(R"({"dtOfflineTime": "2026-12-22T10:00:00+01:00"})");
    EXPECT_EQ(data.dtOfflineTime.Kind(), DateTimeKind::Local);
    // 10:00 at +01:00 is 09:00 UTC, which is 17:00 in the zone set above.
    EXPECT_EQ(data.dtOfflineTime.Hour(), 17);
}

TEST(PlayerDataJson, ReadingIgnoresUnknownMembersAndKeepsBareValuesForMissingOnes) {
    // The members stand out of field order on purpose. The text also covers a null member, which
    // keeps its bare value, a set that names 3 twice, and the object form of a date, where ticks
    // and kind count and iso is not looked at.
    PlayerData data = MustRead(R"({
        "dbGold": 5, "somethingNew": [1, {"x": 2}], "nAccountLvl": 7, "nVersion": 102,
        "dicOwnParkData": {"2": {"nRoadLvl": 3, "extra": true}},
        "UnlockCarIDs": [3, 1, 3],
        "mDicGuideData": null,
        "dtDrawCarFree": {"iso": "ignored", "ticks": 639333594000000000, "kind": "Local"}})");
    PlayerData expected;
    expected.dbGold = 5;
    expected.nAccountLvl = 7;
    expected.nVersion = 102;
    // The park is default-constructed, not ParkData(2): a missing nId keeps its bare value and is
    // not filled in from the map key.
    ParkData park;
    park.nRoadLvl = 3;
    expected.dicOwnParkData.Add(2, park);
    expected.UnlockCarIDs.Add(3);
    expected.UnlockCarIDs.Add(1);
    expected.dtDrawCarFree = DateTime(639333594000000000, DateTimeKind::Local);
    EXPECT_EQ(data, expected);
}

// JSON has no number for infinity or NaN, so they are written as strings. The final comparison
// holds only if the record's equality takes two NaNs as equal, which the built-in == on doubles
// does not.
TEST(PlayerDataJson, NonFiniteDoublesTravelAsText) {
    PlayerData data;
    data.dbGold = std::numeric_limits<double>::infinity();
    data.dbDiamond = -std::numeric_limits<double>::infinity();
    data.dbExp = std::numeric_limits<double>::quiet_NaN();
    std::string text = PlayerDataJson::Write(data);
    EXPECT_NE(text.find(R"("dbDiamond":"-Infinity","dbGold":"Infinity","dbExp":"NaN")"), std::string::npos);
    EXPECT_EQ(MustRead(text), data);
}

// `depth` nested brackets around a 1, each opening followed by `inner`.
std::string Nested(const std::string& open, char close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    // The closing character is repeated once per opening, so Nested("[", ']', 2) gives [[1]].
    return text + "1" + std::string(static_cast<size_t>(depth), close);
}

TEST(PlayerDataJson, RejectsTextThatIsNotARecord) {
    // Each reason need only be part of the error. The integer cases sit one past the limit:
    // 2147483648 for 32 bits and 9223372036854775808 for 64 bits. The 200000 brackets would
    // exhaust the stack of a reader that recursed without a limit; the 20 nested objects show that
    // the limit of 16 holds for objects as well as arrays.
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "parse"},
        {"{\"nVersion\": 1", "parse"},
        {"[1, 2]", "expected an object"},
        {R"({"nVersion": "102"})", "nVersion: expected an integer"},
        {R"({"nVersion": 2147483648})", "nVersion: expected an integer"},
        {R"({"nVersion": 1.5})", "nVersion: expected an integer"},
        {R"({"lSaveVersion": 9223372036854775808})", "lSaveVersion: expected an integer"},
        {R"({"bIsGameBGMOpen": 1})", "bIsGameBGMOpen: expected true or false"},
        {R"({"dbGold": "lots"})", "dbGold: expected a number"},
        {R"({"dtOfflineTime": "yesterday"})", "dtOfflineTime: expected an ISO 8601 date-time"},
        {R"({"dtOfflineTime": {"ticks": -1, "kind": "Utc"}})", "dtOfflineTime: expected an integer"},
        {R"({"dtOfflineTime": {"ticks": 0, "kind": "Mars"}})", "unknown date kind"},
        {R"({"mDicGuideData": {"x": true}})", "map key \"x\" is not an integer"},
        {R"({"mDicGuideData": {"1": 1}})", "mDicGuideData: expected true or false"},
        {R"({"dicOwnParkData": {"1": {"nRoadLvl": false}}})", "dicOwnParkData.nRoadLvl: expected an integer"},
        {R"({"dicOwnCarData": {"1": 5}})", "expected an object"},
        {R"({"UnlockParkIDs": {"1": 1}})", "UnlockParkIDs: expected an array"},
        {R"({"unlockFuncs": [1, "2"]})", "unlockFuncs: expected an integer"},
        {R"({"nVersion": 102, "dicOwnParkData": )" + Nested("[", ']', 200000) + "}",
         "dicOwnParkData: nested deeper than 16 levels"},
        {R"({"dicOwnParkData": {"1": )" + Nested(R"({"a": )", '}', 20) + "}}",
         "dicOwnParkData: nested deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        PlayerData data;
        // 55 marks the record as untouched. The case with 200000 brackets gives a valid nVersion
        // of 102 before the bad member, so a reader that filled the caller's record as it went
        // would leave 102 here.
        data.nVersion = 55;
        std::string error;
        EXPECT_FALSE(PlayerDataJson::Read(c.text, data, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(data.nVersion, 55) << "a failed read leaves the record alone";
    }
}

}  // namespace
