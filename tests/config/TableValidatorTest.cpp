/*
 * Runs ValidateTables over fixture tables and compares the problems it reports, as text, with the
 * expected ones. The base tables must come out without problems; each folder under "broken" then
 * replaces some of them, so whatever is reported stems from the replacement. BrokenCases pairs
 * every such folder with its messages, and two tests hold the list and the disk together from both
 * sides. The last tests use sources that fail earlier, with a table that is absent or cannot be
 * decrypted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "config/validation/TableValidator.h"

namespace {

// Keeps the validator's order, so comparing two lists checks the number of problems, their order
// and their exact wording. Rewording a message in the validator means changing the cases here too.
std::vector<std::string> ProblemTexts(const TableSource& source) {
    std::vector<std::string> texts;
    for (const TableProblem& problem : ValidateTables(source))
        texts.push_back(problem.ToString());
    return texts;
}

// The broken cases rest on this one: a problem in the base tables would also turn up in the cases
// that do not replace the table at fault. When both fail, look here first.
TEST(TableValidator, TheBaseFixtureTablesAreValid) {
    EXPECT_EQ(ProblemTexts(TableSource::FromFolder(tablefixtures::BaseDir())), std::vector<std::string>{});
}

// One folder of replacement tables and what the validator says about the base tables once they are
// laid over them. A folder needs to hold only the tables it changes.
struct BrokenCase {
    std::string folder;  // under tests/fixtures/tables/broken: the tables that replace the base ones
    // The complete list, in the order of the report. A fault that affects several tables has
    // several entries: without car 1, the car table, the draw that can give it and the drop group
    // that names it are each reported.
    std::vector<std::string> problems;
};

// Each fixture breaks one rule of the base tables; the validator reports exactly what is wrong.
const std::vector<BrokenCase>& BrokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"account-level-free",
         {"AccountLvlConfig, line 6, column 3 (lvlupCostExp): 0; a level that costs no experience could be "
          "raised at once, without end"}},
        {"car-comma-in-name",
         {"CarConfig, line 6: the row has 7 cells; the table has 6 columns; is there a comma inside a cell?",
          "CarConfig, line 6, column 4 (baseSpeed): \"Car_6\" is not a number (the game refuses the table)"}},
        {"car-duplicate-id", {"CarConfig, line 9, column 1 (ID): ID 2 is already on line 5"}},
        {"car-field-name",
         {"CarConfig, line 3, column 3 (templateName): field name \"templatename\"; expected "
          "\"templateName\""}},
        {"car-one-missing",
         {"CarConfig: no car 1, a new player's first car and every park's basic car",
          "DrawCarConfig, line 4, column 3 (dropGroupID): drop group 1 can give dropIndex 1 (line 4 of "
          "DropGroupConfig) first, which is not a car of the car table; the draw takes its first result as a "
          "car",
          "DropGroupConfig, line 4, column 4 (drops): car 1 is not in CarConfig"}},
        {"car-short-row",
         {"CarConfig, line 5: the row has 3 cells; the table has 6 columns; the game cannot load the table"}},
        {"car-speed-not-a-number",
         {"CarConfig, line 4, column 4 (baseSpeed): \"six\" is not a number (the game refuses the table)"}},
        {"car-type-name",
         {"CarConfig, line 2, column 6 (unlockAccountLvl): type \"int\"; the column holds float"}},
        {"decoration-duplicate",
         {"DecorateConfig, line 14, column 3 (type): park 2 already has a Statue (type 4) row on line 13; "
          "the game reads only the first"}},
        {"decoration-rates-short",
         {"DecorateConfig, line 5, column 5 (param): 1 rates for 2 levels; every level needs its rate"}},
        {"decoration-type-missing",
         {"DecorateConfig: park 2 has no Statue (type 4) row; every park has all five decorations"}},
        {"decoration-zero-requirement",
         {"DecorateConfig, line 6, column 6 (lvlupAccountLvl): element 1 is 0; every requirement is above 0 "
          "(0 reads as the highest level)"}},
        {"draw-band-gold-group",
         {"DrawCarConfig, line 5, column 3 (dropGroupID): drop group 3 can give dropIndex 5 (line 8 of "
          "DropGroupConfig) first, which is not a car of the car table; the draw takes its first result as a "
          "car",
          "DrawCarConfig, line 5, column 3 (dropGroupID): drop group 3 can give dropIndex 6 (line 9 of "
          "DropGroupConfig) first, which is not a car of the car table; the draw takes its first result as a "
          "car"}},
        {"draw-band-one-level",
         {"DrawCarConfig, line 4, column 2 (LvlRange): [5]: a band is [lowest, highest] account level"}},
        {"draw-band-unknown-group",
         {"DrawCarConfig, line 5, column 3 (dropGroupID): drop group 9 has no rows in DropGroupConfig"}},
        {"drop-count-without-amount",
         {"DropGroupConfig, line 8, column 4 (drops): [0] gives a count of 0; drops are [id, count] or [id, "
          "lowest, highest]"}},
        {"drop-empty-count",
         {"DropGroupConfig, line 8, column 6 (dropCount): drop group 3 cannot be rolled: the count is read "
          "from its first row, which has none"}},
        {"drop-no-picks",
         {"DropGroupConfig, line 8, column 6 (dropCount): [0]: drop group 3 can roll no pick and give "
          "nothing"}},
        {"drop-unknown-car",
         {"DrawCarConfig, line 5, column 3 (dropGroupID): drop group 2 can give dropIndex 4 (line 7 of "
          "DropGroupConfig) first, which is not a car of the car table; the draw takes its first result as a "
          "car",
          "DropGroupConfig, line 7, column 4 (drops): car 7 is not in CarConfig"}},
        {"event-buttons-gap",
         {"EventBtnConfig, line 5, column 1 (ID): ID 3 where 2 belongs; the rows carry the IDs 1, 2, ... in "
          "table order (a random offer takes the row whose ID is its position)"}},
        {"event-buttons-swapped",
         {"EventBtnConfig, line 4, column 2 (EventType): the row with ID 1 is the Speedx2 button (EventType "
          "1); an offer of a given event takes the row whose ID is its number",
          "EventBtnConfig, line 5, column 2 (EventType): the row with ID 2 is the Expx2 button (EventType "
          "2); an offer of a given event takes the row whose ID is its number"}},
        {"global-no-repair-time",
         {"GlobalConfig, line 4, column 14 (roadBrokenTimeSec): 0; the setting is positive"}},
        {"global-six-signin-days",
         {"GlobalConfig, line 4, column 24 (signinRewardCount): 6 elements; 7 are needed (diamonds of "
          "sign-in days 1 to 7)"}},
        {"global-three-ad-task-values",
         {"GlobalConfig, line 4, column 23 (adTaskInfo): 3 elements; 4 are needed (videos and diamonds of ad "
          "task 1, videos and diamonds of ad task 2)"}},
        {"global-two-rows", {"GlobalConfig: 2 rows; the game reads its settings from exactly one row"}},
        {"global-unreachable-ad-task",
         {"GlobalConfig, line 4, column 23 (adTaskInfo): [12, 20, 10, 50]: task 1 needs more videos than the "
          "day's count can reach (10, the videos of task 2)"}},
        {"guide-cycle",
         {"GuideConfig, line 5, column 2 (nextGuideID): step 102 leads back to step 101; the tutorial would "
          "never end"}},
        {"guide-next-missing", {"GuideConfig, line 4, column 2 (nextGuideID): step 103 is not in the table"}},
        {"guide-no-target",
         {"GuideConfig, line 7, column 9 (guideObjPath): empty; the target is read from the first element "
          "(\"0\": none)"}},
        {"guide-start-missing",
         {"GuideConfig: no step 901, the first step of the tutorial started by the first road breakdown"}},
        {"park-level-duplicate-level",
         {"ParkLvlConfig, line 7, column 3 (lvl): park 1 already has a row for level 2 on line 5; the game "
          "reads only the first, yet counts both costs"}},
        {"park-level-free-upgrade",
         {"ParkLvlConfig, line 5, column 4 (speedLvlupCost): cost 0 at level 2, but park 1's speed levels "
          "run from 1 to 3 (2 positive costs): this upgrade would be free",
          "ParkLvlConfig, line 6, column 4 (speedLvlupCost): cost 50 at level 3, but park 1's speed levels "
          "run from 1 to 3 (2 positive costs): the last level has a cost of 0 or less"}},
        {"park-level-missing-last-level",
         {"ParkLvlConfig: park 1 has no row for level 3, which its properties reach"}},
        {"park-level-no-income",
         {"ParkLvlConfig, line 5, column 10 (carBaseIncome): park 1 pays 0 per round at income level 2; a "
          "round pays a positive amount"}},
        {"park-level-row-missing-after-priced-level",
         {"ParkLvlConfig: park 2 has no row for level 4, which its properties reach"}},
        {"park-level-unknown-park",
         {"ParkLvlConfig, line 10, column 2 (parkID): park 3 is not in ParkConfig"}},
        {"park-road-levels-not-numbers",
         {"ParkConfig, line 4, column 4 (roadLvlUpAccountLvl): \"two\" is not a whole number"}},
        {"park-scene-inside-another",
         {"ParkConfig, line 4, column 6 (sceneName): scene \"Park1\" is part of the name \"Park1_Road2\"; a "
          "loaded park is found by a scene name its name contains, so one road level would be taken for the "
          "other",
          "ParkConfig, line 4, column 6 (sceneName): scene \"Park1\" is part of the name \"Park1_Road3\"; a "
          "loaded park is found by a scene name its name contains, so one road level would be taken for the "
          "other"}},
        {"park-two-scenes",
         {"ParkConfig, line 5, column 6 (sceneName): park 2 has 2 scene names; a park has three road levels, "
          "one scene each",
          "ParkConfig, line 5, column 4 (roadLvlUpAccountLvl): [0, 4, 5] reaches road level 3 but park 2 has "
          "2 scenes"}},
        {"sound-missing", {"SoundConfig: no sound 13; the game plays sounds 1 to 13"}},
        {"turn-table-five-sectors", {"TurnTableConfig: 5 rows; the wheel has six sectors, one row each"}},
        {"unit-blank-line", {"UnitConfig, line 6: the line is empty; the game cannot load the table"}},
        {"unit-crlf",
         {"UnitConfig, line 1: the line ends in CR LF; tables use LF line ends (a CR stays in the last "
          "cell)"}},
        {"unit-gap",
         {"UnitConfig, line 7, column 1 (ID): ID 5 where 4 belongs; the rows carry the IDs 1, 2, ... in "
          "table order (the ID is the power of 1000 the unit stands for)"}},
    };
    return cases;
}

// Covers the direction from list to disk: each case must have its folder and give exactly its
// messages. To add a rule, add a folder that breaks it and a case with the same name.
TEST(TableValidator, EachBrokenFixtureReportsItsProblems) {
    for (const BrokenCase& c : BrokenCases()) {
        std::filesystem::path folder = tablefixtures::FixturesDir() / "broken" / c.folder;
        // Ends the test at a case whose folder is not there, so a misspelt name is reported with
        // its path and not as a puzzling difference between two lists.
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(ProblemTexts(tablefixtures::BaseWithFolder(folder)), c.problems) << c.folder;
    }
}

// Covers the direction from disk to list: a folder added without a case would otherwise never be
// validated, and nothing would say so.
TEST(TableValidator, EveryBrokenFixtureHasItsCase) {
    std::set<std::string> folders;
    for (const BrokenCase& c : BrokenCases())
        folders.insert(c.folder);
    for (const auto& entry : std::filesystem::directory_iterator(tablefixtures::FixturesDir() / "broken")) {
        // filename() is the last part of the path, so ".../broken/unit-gap" is looked up as
        // "unit-gap", the form the cases use. A stray file in "broken" fails here as well.
        EXPECT_TRUE(folders.contains(entry.path().filename().string()))
            << entry.path() << " has no expected problems";
    }
}

TEST(TableValidator, AMissingTableIsReportedWithoutCheckingTheContents) {
    // Returning no text is how a source says that it lacks a table. TableName reduces the data
    // path to the bare name, and every other table is read from the base folder as usual.
    TableSource withoutUnits([](std::string_view dataPath) -> std::optional<TableSource::Text> {
        if (TableSource::TableName(dataPath) == "UnitConfig")
            return std::nullopt;
        return TableSource::FromFolder(tablefixtures::BaseDir()).Read(dataPath);
    });
    // The whole list is compared, so the missing table must give this one line and no follow-up
    // messages from rules that would have needed its rows.
    EXPECT_EQ(ProblemTexts(withoutUnits),
              std::vector<std::string>{"UnitConfig: the table is missing (Config/UnitConfig)"});
}

TEST(TableValidator, AStoredTableThatDoesNotDecryptIsReported) {
    // Marked as encrypted, so the validator has to decrypt it. Four base64 characters stand for
    // three bytes, less than one 16-byte AES block, so decryption cannot succeed.
    TableSource::Text damaged{"QUJD", TableSource::Form::Encrypted};
    // The damaged text hides the intact SoundConfig of the base folder, because a replacement that
    // exists is used whatever it holds.
    std::vector<std::string> problems = ProblemTexts(tablefixtures::BaseWith({{"SoundConfig", damaged}}));
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix. The reason
    // after the colon is left open and printed on failure.
    EXPECT_EQ(problems[0].rfind("SoundConfig: the table does not decrypt: ", 0), 0u) << problems[0];
}

}  // namespace
