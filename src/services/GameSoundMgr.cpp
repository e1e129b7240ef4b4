/*
 * Plays music and effects by sound id. Awake fills two maps, clip path and volume, from the sound
 * table; starting a sound then needs the player's switch on and an id in the clip map. Music
 * starts through a one-frame timer whose subscription is kept so that it can be cancelled.
 */
#include "services/GameSoundMgr.h"

#include <exception>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reactive/Scheduler.h"
#include "engine/resources/ResourceStore.h"

void GameSoundMgr::Awake() {
    if (!ClaimSlot())
        return;
    try {
        LoadSounds(ConfigDataMgr::Ins().getAllSoundConfigData());
    } catch (const std::exception& e) {
        // With no table loaded the clip map stays empty, and play requests do nothing.
        engine::Log::Error(std::string("GameSoundMgr: no sound table: ") + e.what());
    }
}

void GameSoundMgr::LoadSounds(const std::vector<SoundConfigData>& rows) {
    engine::ResourceStore& resources = engine::Engine::Current().resources();
    for (const SoundConfigData& row : rows) {
        // The first row with a found clip wins; a row without one leaves its id free for a later
        // row.
        if (mAudioClipDict.count(row.ID) != 0)
            continue;
        std::string clip = "Sound/" + row.SoundName;
        if (!resources.Locate(clip, {".ogg", ".wav"}))
            continue;
        mAudioClipDict.emplace(row.ID, std::move(clip));
        mAudioVolum.emplace(row.ID, row.volume);
    }
}

void GameSoundMgr::PlayBgMusic(int32_t musicID) {
    auto clip = mAudioClipDict.find(musicID);
    if (!GameDataMgr::Ins().IsGameBGMOpen() || clip == mAudioClipDict.end())
        return;
    pendingMusic_ = engine::Engine::Current().scheduler().TimerFrames(
        1, [clipPath = clip->second, volume = VolumeOf(musicID)] {
            // Uses only captured copies, not the manager. The music switch was read when the timer
            // was set, not now.
            engine::SoundOutput& output = Output();
            output.PlayMusic(clipPath, true);
            output.SetMusicVolume(volume);
        });
}

void GameSoundMgr::setBgMusic(bool isOn) {
    engine::SoundOutput& output = Output();
    // No clip means no music has started yet. Switching off must then cancel a start still waiting
    // for its frame, or music would begin after all.
    if (output.musicClip().empty()) {
        if (isOn)
            PlayBgMusic(kMainMusicID);
        else
            pendingMusic_.Dispose();
        return;
    }
    if (isOn)
        output.ResumeMusic();
    else if (output.isMusicPlaying())
        output.PauseMusic();
}

void GameSoundMgr::PlaySound(int32_t nSoundID) {
    auto clip = mAudioClipDict.find(nSoundID);
    if (!GameDataMgr::Ins().IsGameSoundOpen() || clip == mAudioClipDict.end())
        return;
    Output().PlayEffect(clip->second, VolumeOf(nSoundID));
}

engine::SoundOutput& GameSoundMgr::Output() {
    return engine::Engine::Current().platform().sound();
}

float GameSoundMgr::VolumeOf(int32_t nSoundID) const {
    auto volume = mAudioVolum.find(nSoundID);
    return volume != mAudioVolum.end() ? volume->second : 1.0f;
}
