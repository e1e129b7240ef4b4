/*
 * Decides whether the output files named on the command line may be written. CheckOutputOptions
 * works out the data folder once and sends each output that was given through CheckOutputOption,
 * which refuses the save files first and then leaves the general check to the engine. The first
 * problem found is returned.
 */
#include "core/OutputChecks.h"

#include <array>
#include <system_error>

#include "core/LaunchOptions.h"
#include "economy/GameDataMgr.h"
#include "engine/platform/Paths.h"
#include "engine/storage/OutputFile.h"

namespace fs = std::filesystem;

namespace {

// Every file the save writer makes in the data folder starts so: the save, its backup and
// temporary file, the staged cloud copy, and the copies kept aside.
constexpr std::string_view kSaveFilePrefix = "gameData";
// Renaming a save file so that it loses the prefix stops the build here, since IsSaveFile would no
// longer recognise it.
static_assert(std::string_view(GameDataMgr::kSaveFileName).starts_with(kSaveFilePrefix) &&
              std::string_view(GameDataMgr::kCloudFileName).starts_with(kSaveFilePrefix) &&
              std::string_view(GameDataMgr::kReplacedFileName).starts_with(kSaveFilePrefix));

// Resolves links and ".." so that different spellings of one folder compare equal. A bare file
// name stands for the working directory.
fs::path Folder(const fs::path& file) {
    std::error_code ignored;
    return fs::weakly_canonical(file.has_parent_path() ? file.parent_path() : fs::path("."), ignored);
}

// Both name and folder must match: "gameData.png" is refused inside the data folder and allowed
// elsewhere.
bool IsSaveFile(const fs::path& file, const fs::path& dataDir) {
    std::error_code ignored;
    return file.filename().string().starts_with(kSaveFilePrefix) &&
           Folder(file) == fs::weakly_canonical(dataDir, ignored);
}

}  // namespace

fs::path DataDirOf(const LaunchOptions& options) {
    return options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
}

std::string CheckOutputOption(std::string_view option, const fs::path& file, const fs::path& dataDir) {
    if (IsSaveFile(file, dataDir))
        return std::string(option) + " " + file.string() + " would overwrite the player's save files";
    if (std::string problem = engine::CheckOutputFile(file); !problem.empty())
        return std::string(option) + ": " + problem;
    return {};
}

std::string CheckOutputOptions(const LaunchOptions& options) {
    const std::array<std::pair<std::string_view, const fs::path*>, 4> outputs{{
        {"--ui-dump", &options.uiDump},
        {"--screenshot", &options.screenshot},
        {"--sim-csv", &options.simCsv},
        {"--analytics-log", &options.analyticsLog},
    }};
    const fs::path dataDir = DataDirOf(options);
    for (const auto& [option, file] : outputs) {
        if (file->empty())
            continue;
        if (std::string problem = CheckOutputOption(option, *file, dataDir); !problem.empty())
            return problem;
    }
    return {};
}
