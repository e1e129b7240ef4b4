/*
 * Sends pseudo-random records through the binary save and through the JSON text, and requires what
 * comes back to equal what went in. The seeds are fixed, so the index in a failure message points
 * to a record that a rerun draws again.
 */
#include <gtest/gtest.h>

#include "RandomRecord.h"
#include "clock/ScopedTimeZone.h"
#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"

namespace {

TEST(RoundTrip, RandomRecordsSurviveTheSaveFile) {
    engine::Random rng(20261223);
    for (int i = 0; i < 300; ++i) {
        PlayerData original = savetest::RandomRecord(rng, true);
        std::vector<uint8_t> bytes = PlayerDataNrbf::Serialize(original);
        PlayerData loaded;
        std::string error;
        ASSERT_TRUE(PlayerDataNrbf::Deserialize(bytes, loaded, error)) << i << ": " << error;
        // These records may hold NaN payloads, so this equality cannot be plain floating-point
        // comparison, under which NaN differs from itself.
        ASSERT_EQ(loaded, original) << i;
        // The history of the maps and sets is written back as it was read.
        ASSERT_EQ(PlayerDataNrbf::Serialize(loaded), bytes) << i;
    }
}

TEST(RoundTrip, RandomRecordsSurviveTheJsonForm) {
    for (const char* zone : {"UTC0", "CST-8", "NPT-5:45"}) {
        ScopedTimeZone tz(zone);
        // Reseeding inside the zone loop gives the three time zones the same records.
        engine::Random rng(7);
        for (int i = 0; i < 300; ++i) {
            PlayerData original = savetest::RandomRecord(rng, false);
            std::string json = PlayerDataJson::Write(original);
            PlayerData loaded;
            std::string error;
            ASSERT_TRUE(PlayerDataJson::Read(json, loaded, error))
                << zone << " " << i << ": " << error << "\n"
                << json;
            ASSERT_EQ(loaded, original) << zone << " " << i << "\n" << json;
        }
    }
}

}  // namespace
