/*
 * Plays the game for a set number of simulated seconds in steps of a sixtieth of a second, as fast
 * as the machine allows. The constructor sets the device clock and, if none was named, a throwaway
 * data folder, which the destructor removes. Each pass of Run's loop steps the engine first, then
 * the measurement of the first minutes, and the automatic player only once that measurement is
 * done. Snapshot reads the game's shared managers for the minute rows and for the closing summary.
 */
#include "sim/Simulation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <iostream>
#include <unistd.h>

#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "park/Park.h"
#include "sim/AutoPlayer.h"
#include "sim/FirstMinutes.h"
#include "sim/SimFormMgr.h"
#include "ui/FormMgr.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 60 seconds of 60 frames; it must change together with kFrame and the plain 60s in Run.
constexpr uint64_t kFramesPerMinute = 3600;
constexpr uint64_t kLongRunSeconds = 600;  // shorter runs show no progress bar
// Every simulated game starts at this moment of the device clock, so that days and sign-ins fall
// alike in every run.
const engine::DateTime kStartMoment(2026, 1, 5, 8, 0, 0, engine::DateTimeKind::Utc);

// FreshDataDir adds the process number, a dash and the seed, as in parkloop-sim-4711-7, and
// RemoveFoldersOfEndedRuns reads the number back, so both must keep to the same layout.
constexpr std::string_view kDataDirPrefix = "parkloop-sim-";

// A run that was killed outright could not remove its folder: the next run does, once the process
// named in the folder's name is gone.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& parent) {
    std::error_code error;
    // Without /proc nothing here can tell whether a process still runs, so every folder stays.
    if (!std::filesystem::is_directory("/proc", error))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kDataDirPrefix))
            continue;
        // In parkloop-sim-4711-7 the prefix takes 13 characters and the next dash is at 17, which
        // leaves the four of 4711.
        const std::string pid = name.substr(kDataDirPrefix.size(), name.find('-', kDataDirPrefix.size()) - kDataDirPrefix.size());
        // The digits are checked first because a name such as "abc" has no entry in /proc either
        // and its folder would be taken for an ended run's.
        if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos &&
            !std::filesystem::exists("/proc/" + pid, error))
            std::filesystem::remove_all(entry.path(), error);
    }
}

// In memory where the system offers it: the game saves every second, and a run's saves are thrown away.
std::filesystem::path FreshDataDir(uint64_t seed) {
    std::error_code ignored;
    const std::filesystem::path memory("/dev/shm");
    const auto parent = std::filesystem::is_directory(memory, ignored) ? memory : std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(parent);
    const auto base = parent / (std::string(kDataDirPrefix) + std::to_string(::getpid()) + "-" + std::to_string(seed));
    // A leftover under this very name, from an ended run whose process number came round again,
    // survives the cleaning above because that number is now alive; it is emptied here.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}

// Only warnings and errors reach the output during a run: the game's info lines would drown the
// progress bar and the summary.
class QuietLog {
public:
    // The old setting is read before it is changed, and the destructor puts it back on every way
    // out of Run.
    QuietLog() : infoShown_(engine::Log::InfoShown()) { engine::Log::SetInfoShown(false); }
    ~QuietLog() { engine::Log::SetInfoShown(infoShown_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool infoShown_;
};

}  // namespace

Simulation::Simulation(const LaunchOptions& options) : options_(options) {
    options_.localTime = true;
    // tempDataDir_ is set only here, so the destructor never deletes a folder the caller named.
    if (options_.dataDir.empty()) {
        tempDataDir_ = FreshDataDir(options_.seed);
        options_.dataDir = *tempDataDir_;
    }
    deviceClock_ = std::make_unique<engine::ScopedDeviceClock>(std::make_shared<engine::ManualDeviceClock>(options_.startTime.value_or(kStartMoment)));
    progressBar_ = ::isatty(STDERR_FILENO) && options_.simSeconds.value_or(0) >= kLongRunSeconds;
}

Simulation::~Simulation() {
    if (tempDataDir_) {
        // With an error code remove_all reports a failed removal instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(*tempDataDir_, ignored);
    }
}

SimMinute Simulation::Snapshot(int64_t minute, double goldAtStart, double goldSpent, int64_t upgrades) const {
    GameDataMgr& data = GameDataMgr::Ins();
    SimMinute row;
    row.minute = minute;
    row.upgradesBought = upgrades;
    // Before the record (during the logo) there is no world yet; asking for it would make one.
    if (!data.HasPlayerData())
        return row;
    const GameMgr& world = GameMgr::Ins();
    row.gold = data.Gold();
    // What was spent is added back: 100 at the start, 250 spent and 400 in hand make 550 earned.
    row.goldEarned = row.gold - goldAtStart + goldSpent;
    row.accountLvl = data.AccountLvl();
    row.parksOwned = static_cast<int32_t>(data.DicOwnParkData().Count());
    row.currentPark = world.CurPark != nullptr ? world.CurPark->ParkID() : 0;
    // Rounds, passengers and experience are counted on the loaded parks, the cars below on the
    // records of all owned ones.
    for (const Park* park : world.listLoadedPark) {
        row.rounds += park->nRoundsPaid;
        row.customersServed += park->nCustomersServed;
        row.expEarned += park->dbExpEarned;
    }
    for (const auto& [id, park] : data.DicOwnParkData())
        row.cars += park.nCarcountLvl;
    row.incomePerSec = data.GetAllParkIncomePerSec();
    return row;
}

// Like the engine's own frame steps, a failing step is reported (each reason once) and the run goes on.
void Simulation::StepGuarded(AutoPlayer& player) {
    try {
        player.Step(kFrame);
    } catch (const std::exception& e) {
        // insert tells whether the text is new, so a failure that repeats every frame is logged
        // once.
        if (playerFailures_.insert(e.what()).second)
            engine::Log::Error(std::string("the automatic player failed: ") + e.what());
    }
}

void Simulation::ShowProgress(uint64_t frame, uint64_t frames) const {
    // 37 percent fills 14 of the 40 places (14.8 rounded down) and pads 26. The string of marks
    // must be at least kWidth long.
    const int percent = static_cast<int>(100 * frame / frames);
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%% ", filled, "########################################", kWidth - filled, "",
                 percent);
    std::fflush(stderr);
}

// Needs options_.simSeconds to be set. Returns 1 when the record cannot be set up or the CSV
// cannot be written, otherwise 0, also after an interruption.
int Simulation::Run(engine::Engine& engine, const SimObserver& observer,
                    const std::function<bool()>& stopRequested) {
    const auto wallStart = std::chrono::steady_clock::now();
    auto forms = std::make_shared<SimFormMgr>();
    FormMgr::SetIns(forms);
    GameDataMgr::Ins().SetSaveInterval(kSaveSeconds);
    QuietLog quiet;
    std::vector<std::pair<std::string, double>> milestones;
    uint64_t frame = 0;
    // The callback reads `frame` by reference at the moment of the milestone: at frame 5400 it
    // notes 90 s.
    AutoPlayer player([&](const std::string& name) { milestones.emplace_back(name, static_cast<double>(frame) / 60.0); });
    FirstMinutes firstMinutes;

    const uint64_t frames = *options_.simSeconds * 60;
    std::vector<SimMinute> rows;
    std::optional<double> goldAtStart;
    int lastPercent = -1;
    // Both the stop and the quit are checked before a frame is played, so after the loop `frame`
    // is the number of frames completed.
    for (frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        if (stopRequested && stopRequested()) {
            engine::Log::Warning("the simulation was interrupted after " + std::to_string(frame / 60) +
                                 " s of play; the summary covers those");
            break;
        }
        engine.Frame(kFrame);
        if (GameDataMgr::Ins().SetupFailed()) {
            FormMgr::SetIns(nullptr);
            engine::Log::Error("cannot start: the player record could not be set up against the tables");
            return 1;
        }
        // Taken before the player's first step, so that no purchase lowers the starting amount
        // Snapshot subtracts.
        if (!goldAtStart && GameDataMgr::Ins().HasPlayerData())
            goldAtStart = GameDataMgr::Ins().Gold();
        const double now = static_cast<double>(frame + 1) / 60.0;
        firstMinutes.Step(now);
        if (firstMinutes.Done(now))
            StepGuarded(player);
        // The frame with index 3599 completes minute 1, so the count is taken one ahead.
        if ((frame + 1) % kFramesPerMinute == 0) {
            rows.push_back(Snapshot(static_cast<int64_t>((frame + 1) / kFramesPerMinute), goldAtStart.value_or(0.0),
                                    player.GoldSpent(), player.UpgradesBought()));
            if (observer)
                observer(rows.back());
        }
        // Redrawn only when the whole percent changes; starting from -1 makes the first frame draw
        // 0.
        if (progressBar_ && static_cast<int>(100 * frame / frames) != lastPercent) {
            lastPercent = static_cast<int>(100 * frame / frames);
            ShowProgress(frame, frames);
        }
    }
    // Fifty blanks cover the bar's 48 characters.
    if (progressBar_)
        std::fprintf(stderr, "\r%*s\r", 50, "");

    SimSummary summary;
    summary.seconds = frame / 60;
    summary.frames = frame;
    // Minutes are rounded down: 5400 frames give 90 seconds and minute 1, though the figures cover
    // all 90.
    summary.last = Snapshot(static_cast<int64_t>(frame / kFramesPerMinute), goldAtStart.value_or(0.0),
                            player.GoldSpent(), player.UpgradesBought());
    summary.milestones = std::move(milestones);
    summary.firstRoundSeconds = firstMinutes.firstRoundSeconds();
    summary.firstUpgradeSeconds = firstMinutes.firstUpgradeSeconds();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Sent after the last snapshot, so nothing the game does on quitting changes the figures.
    engine.SendQuit();
    FormMgr::SetIns(nullptr);
    std::cout << (options_.json ? summary.ToJson() : summary.ToText()) << std::flush;
    // The summary is already printed, so a failed CSV costs only the exit code.
    if (!options_.simCsv.empty() && !WriteSimCsv(options_.simCsv, rows))
        return 1;
    return 0;
}
