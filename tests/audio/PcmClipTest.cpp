/*
 * Checks the decoders that turn WAV and Ogg bytes into clips of samples, and that the shipped
 * sounds decode. The WAV cases start from a generated sine file and change its bytes, while the
 * Ogg cases use noise or the shipped music, whole, cut or altered. A refusal gives no clip and
 * fills the error text; a clip that is only damaged is still returned, with its damage text set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/PcmClip.h"
#include "support/TestPaths.h"

namespace audiotest {
namespace {

using engine::DecodeWav;

// Writes the value low byte first, as WAV headers store it. The file comes in by value, so calls
// can be nested and the caller's original stays as it was.
std::vector<uint8_t> WithFormat(std::vector<uint8_t> wav, size_t at, uint16_t value) {
    wav[at] = static_cast<uint8_t>(value);
    wav[at + 1] = static_cast<uint8_t>(value >> 8);
    return wav;
}

TEST(WavFiles, IntegerPcmOfOneOrTwoChannelsDecodes) {
    const auto mono = SineWav(440, 0.1, 0.5, 22050);
    std::string error;
    auto clip = DecodeWav(mono, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->frames(), 2205u);
    // Sample 12 lies 0.239 of a cycle in, close to the peak, at about 16348; the margin of 2
    // allows for rounding.
    EXPECT_NEAR(clip->samples[12], std::lround(16383.5 * std::sin(2 * 3.14159265 * 440 * 12 / 22050)), 2);

    // The same samples declared as two channels: half the frames.
    auto stereo = WithFormat(WithFormat(mono, 22, 2), 32, 4);
    clip = DecodeWav(stereo, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frames(), 1102u) << "a half frame at the end is dropped";

    // An odd-sized chunk before the data is padded to an even size.
    std::vector<uint8_t> padded(mono.begin(), mono.begin() + 36);
    // The chunk says 3 bytes but takes 4; a reader that skipped just 3 would look for the next
    // chunk one byte early.
    for (uint8_t b : std::initializer_list<uint8_t>{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0})
        padded.push_back(b);
    padded.insert(padded.end(), mono.begin() + 36, mono.end());
    clip = DecodeWav(padded, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 2205u);

    std::vector<uint8_t> eightBit = WithFormat(WithFormat(mono, 32, 1), 34, 8);
    // Byte 44 is the first sample after the header: 255 - 128 = 127, scaled by 256 to 32512.
    eightBit[44] = 255;
    clip = DecodeWav(eightBit, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 4410u);
    EXPECT_EQ(clip->samples[0], 127 * 256) << "unsigned 8-bit centred on 128";
}

TEST(WavFiles, DamagedOrUnsupportedFilesAreRefusedWithTheReason) {
    const auto good = SineWav(440, 0.05);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> longData = good;
    longData[40] = 0xFF;  // the data chunk claims more than the file holds
    longData[41] = 0xFF;
    // Offset 20 is the format tag, where 3 means float, and 34 the bits per sample; the last case
    // ends at byte 36, just before the data chunk.
    const Case cases[] = {
        {"too short", {good.begin(), good.begin() + 10}, "RIFF"},
        {"not a wave", WithFormat(good, 8, 0x4141), "RIFF"},
        {"float samples", WithFormat(good, 20, 3), "integer PCM"},
        {"24-bit samples", WithFormat(good, 34, 24), "16-bit"},
        {"six channels", WithFormat(good, 22, 6), "channels"},
        {"a chunk past the end", longData, "past the end"},
        {"no data", {good.begin(), good.begin() + 36}, "no data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(OggFiles, GarbageIsRefused) {
    std::vector<uint8_t> bytes(4000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    // With the real page marker in front, the refusal has to come from what follows, not from the
    // first four bytes.
    std::memcpy(bytes.data(), "OggS", 4);
    std::string error;
    EXPECT_FALSE(engine::DecodeOgg(bytes, error));
    EXPECT_FALSE(error.empty());
}

// A damaged or cut Ogg file plays what decodes, and says that it is damaged; the shipped music is whole.
TEST(OggFiles, DamagedOrCutFilesDecodeWhatTheyCanAndSaySo) {
    std::ifstream in(testsupport::SourceDir() / "assets/Sound/bgm_main.ogg", std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the offsets below: the cut at 200000 and the changed bytes up to 300200 must lie
    // inside the file.
    ASSERT_GT(whole.size(), 400000u);
    std::string error;
    const auto music = engine::DecodeOgg(whole, error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->damage, "");
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 200000);
    std::vector<uint8_t> damaged = whole;
    for (size_t i = 300000; i < 300200; ++i)
        damaged[i] ^= 0x5a;
    for (const auto& bytes : {cut, damaged}) {
        const auto clip = engine::DecodeOgg(bytes, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_NE(clip->damage.find("damaged or cut short"), std::string::npos) << clip->damage;
    }
}

// Every clip the sound table names is shipped and decodes: the music is a long Ogg Vorbis loop,
// the effects short WAV files.
TEST(ShippedSounds, EveryTableRowHasAClipThatDecodes) {
    std::ifstream table(testsupport::SourceDir() / "tools/tables/SoundConfig.csv");
    std::string line;
    for (int header = 0; header < 3; ++header)
        std::getline(table, line);
    int rows = 0;
    while (std::getline(table, line)) {
        // The name is the second column: a row "4,sfx_coin,..." has commas at 1 and 10, so 8
        // characters are taken from position 2.
        const size_t a = line.find(','), b = line.find(',', a + 1);
        const std::string name = line.substr(a + 1, b - a - 1);
        const bool music = name.rfind("bgm_", 0) == 0;
        const auto file = testsupport::SourceDir() / "assets/Sound" / (name + (music ? ".ogg" : ".wav"));
        std::string error;
        const auto clip = engine::DecodeSoundFile(file, error);
        ASSERT_TRUE(clip) << file << ": " << error;
        if (music)
            EXPECT_GT(clip->seconds(), 120.0) << name << ": a loop of several sections";
        else
            EXPECT_LT(clip->seconds(), 2.0) << name;
        EXPECT_GT(clip->frames(), 0u);
        ++rows;
    }
    // Also fails when the table cannot be opened, as the loop would then read no rows.
    EXPECT_EQ(rows, 13);
}

}  // namespace
}  // namespace audiotest
