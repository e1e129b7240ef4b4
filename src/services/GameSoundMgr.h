#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "config/SoundConfigDatabase.h"
#include "engine/reactive/Subscription.h"

namespace engine {
class SoundOutput;
}

// The background music and the short sound effects, each named by its row id in the sound table.
// Both obey the player's switches. On creation it finds the clip "Sound/<SoundName>" of every table
// row; a row whose clip is missing stays silent.
class GameSoundMgr : public SceneSingleton<GameSoundMgr> {
public:
    static constexpr int32_t kMainMusicID = 1;

    std::map<int32_t, std::string> mAudioClipDict;  // sound id -> clip resource path
    std::map<int32_t, float> mAudioVolum;           // sound id -> volume

    // Finds the clips of the rows whose ids are not loaded yet.
    void LoadSounds(const std::vector<SoundConfigData>& rows);

    // With music switched on and a clip for musicID: one frame later the music player loops that clip
    // at its volume. Otherwise nothing.
    void PlayBgMusic(int32_t musicID);
    // Before any music was put on the player: isOn starts music 1 as PlayBgMusic does. Afterwards
    // isOn resumes the paused music where it stopped and !isOn pauses it.
    void setBgMusic(bool isOn);
    // One overlapping play of the effect at its volume (1 without one), unless effects are switched
    // off or the id has no clip.
    void PlaySound(int32_t nSoundID);

protected:
    void Awake() override;

private:
    static engine::SoundOutput& Output();
    float VolumeOf(int32_t nSoundID) const;

    engine::Subscription pendingMusic_;
};
