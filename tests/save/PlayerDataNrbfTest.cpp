#include <gtest/gtest.h>

#include "FixtureRecords.h"
#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"

namespace {

using savetest::ExpectedRecord;
using savetest::FixtureDir;
using savetest::FixtureNames;
using savetest::ReadBytes;

PlayerData Load(const std::vector<uint8_t>& bytes) {
    PlayerData data;
    std::string error;
    EXPECT_TRUE(PlayerDataNrbf::Deserialize(bytes, data, error)) << error;
    return data;
}

TEST(PlayerDataNrbf, EveryFixtureLoadsToItsValues) {
    for (const std::string& name : FixtureNames()) {
        SCOPED_TRACE(name);
        PlayerData loaded = Load(ReadBytes(FixtureDir() / (name + ".data")));
        PlayerData expected = ExpectedRecord(name);
        EXPECT_EQ(loaded, expected) << "loaded:   " << PlayerDataJson::Write(loaded)
                                    << "\nexpected: " << PlayerDataJson::Write(expected);
    }
}

TEST(PlayerDataNrbf, RewritingALoadedFixtureGivesTheSameBytes) {
    for (const std::string& name : FixtureNames()) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> original = ReadBytes(FixtureDir() / (name + ".data"));
        EXPECT_EQ(PlayerDataNrbf::Serialize(Load(original)), original);
    }
}

// Records built entry by entry (as the game builds them) write what BinaryFormatter wrote for
// the same history of additions.
TEST(PlayerDataNrbf, RecordsBuiltByAddingWriteTheFixtureBytes) {
    for (std::string name : {"bare", "newplayer", "version101", "rich", "utc", "local_tz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PlayerDataNrbf::Serialize(ExpectedRecord(name)), ReadBytes(FixtureDir() / (name + ".data")));
    }
}

TEST(PlayerDataNrbf, RemovalsCountInTheWrittenHistory) {
    PlayerData data = ExpectedRecord("newplayer");
    data.dicOwnCarData.Add(2, CarData(2));
    data.dicOwnCarData.Add(3, CarData(3));
    data.dicOwnCarData.Add(4, CarData(4));
    data.dicOwnCarData.Remove(3);
    data.UnlockCarIDs.Add(4);
    data.UnlockCarIDs.Add(5);
    data.UnlockCarIDs.Remove(2);
    data.mDicGuideData.Add(1, true);
    data.mDicGuideData.Remove(1);
    data.unlockFuncs.Add(1);
    data.unlockFuncs.Remove(1);
    data.dicOwnParkData.At(1).dicDecorateLvl.Add(1, 1);
    data.dicOwnParkData.At(1).dicDecorateLvl.Remove(1);
    EXPECT_EQ(data, ExpectedRecord("removed"));
    EXPECT_EQ(PlayerDataNrbf::Serialize(data), ReadBytes(FixtureDir() / "removed.data"));
}

}  // namespace
