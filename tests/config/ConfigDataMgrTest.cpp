/*
 * Checks how balance tables are parsed, refused and looked up. Most tests build a registry from
 * the base fixture tables with one table's text replaced, so a test spells out just the rows it is
 * about. The ConfigDataMgr constructor does the loading and throws TableLoadError at a bad table;
 * after that, lookups return pointers to the rows, or null for an ID without a row. The last test
 * uses the game's shared registry, which needs a live engine with encrypted tables in its assets
 * folder.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "base/Debuger.h"
#include "config/ConfigDataMgr.h"
#include "config/TableError.h"
#include "config/TableFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/CryptoError.h"
#include "support/TestPaths.h"

namespace {

using tablefixtures::BaseWith;
using tablefixtures::Plain;
using tablefixtures::WithRows;

ConfigDataMgr LoadWith(const std::string& table, const std::vector<std::string>& rows) {
    return ConfigDataMgr(BaseWith({{table, Plain(WithRows(table, rows))}}));
}

// Switches the game's debug log on for a test and collects its lines.
class DebugLog {
public:
    // Member initializers run before the body, so wasOn_ holds the flag as the test found it and
    // not the true written here. The destructor puts that value back, which keeps the debug log
    // from staying on for later tests.
    DebugLog() : wasOn_(Debuger::EnableLog) { Debuger::EnableLog = true; }
    ~DebugLog() { Debuger::EnableLog = wasOn_; }
    const std::vector<std::string>& lines() const { return capture_.lines(); }

private:
    bool wasOn_;
    engine::LogCapture capture_;
};

TEST(ConfigDataMgr, ReadsEveryColumnByPosition) {
    ConfigDataMgr registry(BaseWith({}));
    const ParkConfigData* park = registry.getParkConfigData(2);
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(park->name, "str_park_2");
    EXPECT_EQ(park->roadLvlUpAccountLvl, (std::vector<int32_t>{0, 4, 5}));
    EXPECT_EQ(park->sceneName, (std::vector<std::string>{"Park2_Road1", "Park2_Road2", "Park2_Road3"}));
    EXPECT_FLOAT_EQ(park->baseBornCustomerInterval, 2.5f);
    EXPECT_EQ(park->baseQueueCustomerMaxCount, 5);

    const DropGroupConfigData* drop = registry.getDropGroupConfigData(6);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->drops, (std::vector<int64_t>{0, 5, 10}));
    EXPECT_EQ(drop->dropCount, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(drop->beizhu, "diamonds");

    const GlobalConfigData* global = registry.getGlobalConfigData(300);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->defaultCarTemplate, (std::vector<std::string>{"Car_1", "Car_2"}));
    EXPECT_EQ(global->signinRewardCount, (std::vector<int32_t>{50, 0, 80, 100, 0, 150, 0}));

    EXPECT_EQ(registry.getGuideConfigData(1001)->moveFingerPos, (std::vector<float>{0, 0, 100, 0}));
    EXPECT_DOUBLE_EQ(registry.getParkLvlConfigData(5)->carcountLvlupCost, 3000);
    EXPECT_EQ(registry.getUnitConfigData(2)->unit, "M");
    EXPECT_EQ(registry.getSoundConfigData(13)->SoundName, "speedx2");
    EXPECT_EQ(registry.getTurnTableConfigData(6)->rewardCount, 50);
    EXPECT_FLOAT_EQ(registry.getCarConfigData(18)->baseGoldRate, 1.5f);
    EXPECT_FLOAT_EQ(registry.getCustomerConfigData(2)->baseSpeed, 3.5f);
    EXPECT_EQ(registry.getDecorateConfigData(5)->lvlupAccountLvl, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(registry.getDrawCarConfigData(2)->LvlRange, (std::vector<int32_t>{6, 999}));
    EXPECT_EQ(registry.getEventBtnConfigData(2)->btnIconRes, "icon_expx2");
    EXPECT_DOUBLE_EQ(registry.getAccountLvlConfigData(4)->lvlupCostExp, 2700);
}

TEST(ConfigDataMgr, NumberCellsAreTrimmedAndTextCellsKeptAsTheyAre) {
    // Cell by cell: " 7 " gives ID 7, " Runabout " keeps both spaces because the column is text, "
    // 6.5 " gives 6.5, the lone space is trimmed to nothing, and " +2 " gives 2, so a leading plus
    // sign is accepted.
    ConfigDataMgr registry = LoadWith("CarConfig", {" 7 , Runabout ,Car_7, 6.5 , , +2 "});
    const CarConfigData* car = registry.getCarConfigData(7);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, " Runabout ");
    EXPECT_FLOAT_EQ(car->baseSpeed, 6.5f);
    EXPECT_FLOAT_EQ(car->baseGoldRate, 0.0f);  // an empty number cell reads as 0
    EXPECT_FLOAT_EQ(car->unlockAccountLvl, 2.0f);
}

TEST(ConfigDataMgr, ACarriageReturnBeforeTheLineFeedStaysInTheLastCell) {
    // Rows are split at the line feed alone, so the carriage return belongs to the last cell. A
    // text column keeps it; in a number column trimming takes it off, and "3\r" below reads as 3.
    // Each registry here is a temporary, so its row has to be used within the same statement.
    EXPECT_EQ(LoadWith("UnitConfig", {"1,K\r", "2,M"}).getUnitConfigData(1)->unit, "K\r");
    EXPECT_FLOAT_EQ(
        LoadWith("CarConfig", {"1,A,Car_1,6,1,3\r", "2,B,Car_2,6,1,4"}).getCarConfigData(1)->unlockAccountLvl,
        3.0f);
}

struct LoadFailure {
    const char* what;
    std::map<std::string, TableSource::Text, std::less<>> replaced;
    // Compared with the start of the error text, so a message may stop early; the decryption case
    // ends at the colon and leaves the reason open.
    std::string message;
};

TEST(ConfigDataMgr, ADamagedTableFailsTheLoadNamingTableAndPlace) {
    const TableSource::Text stored{"bm90IGEgdGFibGU=", TableSource::Form::Encrypted};
    const LoadFailure cases[] = {
        {"short row",
         {{"CarConfig", Plain(WithRows("CarConfig", {"1,A,Car_1,6,1,1", "5,Short,Car_5"}))}},
         "balance table CarConfig, line 5, column 4 (baseSpeed): the row has 3 cells; the table has 6 "
         "columns"},
        {"blank line",
         {{"UnitConfig", Plain(WithRows("UnitConfig", {"1,K", "", "2,M"}))}},
         "balance table UnitConfig, line 5, column 2 (unit): the line is empty; the table has 2 columns"},
        {"bad array element",
         {{"ParkConfig", Plain(WithRows("ParkConfig", {"1,p,1,0;x;3,i,S1;S2;S3,2,3,5"}))}},
         "balance table ParkConfig, line 4, column 4 (roadLvlUpAccountLvl): \"x\" is not a whole number"},
        {"two lines",
         {{"SoundConfig", Plain("notes\ntypes\n")}},
         "balance table SoundConfig: the text has 2 lines; a table starts with three header lines (notes, "
         "types, "
         "field names)"},
        {"not decryptable",
         {{"GuideConfig", stored}},
         "balance table GuideConfig: the table does not decrypt: "},
        {"letters in a number column",
         {{"CarConfig", Plain(WithRows("CarConfig", {"7,Runabout,Car_7,6.5,abc,2"}))}},
         "balance table CarConfig, line 4, column 5 (baseGoldRate): \"abc\" is not a number"},
        {"text in the id column",
         {{"UnitConfig", Plain(WithRows("UnitConfig", {"one,K"}))}},
         "balance table UnitConfig, line 4, column 1 (ID): \"one\" is not a whole number"},
        {"20-digit id",
         {{"UnitConfig", Plain(WithRows("UnitConfig", {"1,K", "12345678901234567890,M"}))}},
         "balance table UnitConfig, line 5, column 1 (ID): \"12345678901234567890\" is not a whole number"},
        {"duplicate id",
         {{"CarConfig", Plain(WithRows("CarConfig", {"1,First,Car_1,6,1,1", "1,Second,Car_1b,7,1,1"}))}},
         "balance table CarConfig, line 5, column 1 (ID): ID 1 is already on line 4"},
        {"cells beyond the last column",
         {{"UnitConfig", Plain(WithRows("UnitConfig", {"1,K,extra,cells", "2,M"}))}},
         "balance table UnitConfig, line 4: the row has 4 cells; the table has 2 columns"},
        {"a header with no rows",
         {{"UnitConfig", Plain(WithRows("UnitConfig", {}))}},
         "balance table UnitConfig: the table has no rows"},
        {"an extra column",
         {{"UnitConfig", Plain("notes,unit,more\nint,string,int\nID,unit,more\n1,K,2")}},
         "balance table UnitConfig, line 2: the types line has 3 cells; the table has 2 columns"},
        {"a renamed column",
         {{"UnitConfig", Plain("notes,unit\nint,string\nID,units\n1,K")}},
         "balance table UnitConfig, line 3, column 2 (unit): field name \"units\"; expected \"unit\""},
        {"swapped columns",
         {{"UnitConfig", Plain("notes,unit\nstring,int\nunit,ID\nK,1")}},
         "balance table UnitConfig, line 2, column 1 (ID): type \"string\"; the column holds int"},
    };
    for (const LoadFailure& c : cases) {
        try {
            ConfigDataMgr registry(BaseWith(c.replaced));
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const TableLoadError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << c.what;
        }
    }
}

// One changed character of a stored table garbles a block of its text: every such change is
// refused at load (or, where the character carries no bits, reads the same table).
TEST(ConfigDataMgr, EveryChangedCharacterOfAStoredTableIsRefused) {
    const std::string plain = WithRows("UnitConfig", {"1,K", "2,M", "3,B", "4,T"});
    const std::string stored = CSVConverter::EncryptTable(plain);
    int refused = 0;
    for (size_t i = 0; i < stored.size() && stored[i] != '='; ++i) {
        std::string changed = stored;
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        try {
            // A change that decrypts to the same text has nothing to refuse and is skipped. One
            // that decrypts to different text, or throws CryptoError, goes on to the load below,
            // which has to refuse it; that is why the handler is empty.
            if (CSVConverter::DecryptTableExact(changed) == CSVConverter::DecryptTableExact(stored))
                continue;  // only bits that the last character does not carry
        } catch (const engine::CryptoError&) {
        }
        try {
            ConfigDataMgr registry(BaseWith({{"UnitConfig", {changed, TableSource::Form::Encrypted}}}));
            ADD_FAILURE() << "loaded with character " << i << " changed";
        } catch (const TableLoadError& error) {
            EXPECT_EQ(error.location().table, "UnitConfig") << i;
            ++refused;
        }
    }
    // Keeps the test from passing idly, as it would if the loop skipped every change or had
    // nothing to walk through.
    EXPECT_GT(refused, 40);
}

TEST(ConfigDataMgr, TablesLoadInRegistrationOrder) {
    // With no texts at all every table is missing, so the table named in the error is the first
    // one loaded. Registering another table ahead of AccountLvlConfig changes the expected
    // message.
    TableSource source = TableSource::FromTexts({});
    try {
        ConfigDataMgr registry(source);
        FAIL() << "loaded without tables";
    } catch (const TableLoadError& error) {
        EXPECT_STREQ(error.what(),
                     "balance table AccountLvlConfig: the table is missing (Config/AccountLvlConfig)");
        EXPECT_EQ(error.location().table, "AccountLvlConfig");
    }
}

TEST(ConfigDataMgr, FindAllWithoutAPredicateIsTheTablesOwnList) {
    CarConfigDatabase cars;
    cars.Load(BaseWith({}));
    EXPECT_EQ(&cars.FindAll(), &cars.FindAll());
    std::vector<const CarConfigData*> fast =
        cars.FindAll([](const CarConfigData& car) { return car.baseSpeed >= 7; });
    ASSERT_EQ(fast.size(), 3u);
    // The filtered result holds pointers to rows of the table's own list, in table order. Three of
    // the five cars reach speed 7 and the first is at index 2, so the matches are rows 2, 3 and 4,
    // and ID 18 belongs to the last row: an ID is not a position.
    EXPECT_EQ(fast[0], &cars.FindAll()[2]);
    EXPECT_EQ(fast[2]->ID, 18);
    EXPECT_EQ(cars.GetCount(), 5);

    ConfigDataMgr registry(BaseWith({}));
    EXPECT_EQ(&registry.getAllCarConfigData(), &registry.getAllCarConfigData());
}

struct MissingKeyCase {
    int32_t id;
    bool log;
    std::vector<std::string> expectedLines;
};

TEST(ConfigDataMgr, AMissingKeyGivesNothingAndLogsUnlessAskedNotTo) {
    ConfigDataMgr registry(BaseWith({}));
    // The largest int32_t is a missing key that logs nothing even with logging asked for, and ID 1
    // logs nothing because its row exists.
    const MissingKeyCase cases[] = {
        {99, true, {"[info] ParkConfig Is Null! ID:99"}},
        {-4, true, {"[info] ParkConfig Is Null! ID:-4"}},
        {99, false, {}},
        {std::numeric_limits<int32_t>::max(), true, {}},
        {1, true, {}},
    };
    for (const MissingKeyCase& c : cases) {
        // Made anew for each case and before the lookup, so the lines compared below come from
        // this one call.
        DebugLog log;
        const ParkConfigData* park = registry.getParkConfigData(c.id, c.log);
        EXPECT_EQ(park == nullptr, c.id != 1) << c.id;
        EXPECT_EQ(log.lines(), c.expectedLines) << c.id;
    }
    DebugLog log;
    EXPECT_EQ(registry.getUnitConfigData(9), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[info] UnitConfig Is Null! ID:9"}));
}

TEST(ConfigDataMgr, GlobalDataNeedsExactlyOneRow) {
    ConfigDataMgr one(BaseWith({}));
    {
        DebugLog log;
        const GlobalConfigData* global = one.GetGlobalData();
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(global->goldx2Sec, 300);
        EXPECT_EQ(one.GetGlobalData(), global);
        EXPECT_TRUE(log.lines().empty());
    }
    // The second row is the first with its ID changed: substr(3) drops the characters 300, and 301
    // goes in front. The IDs have to differ, or the load itself would fail on a duplicate before
    // GetGlobalData is reached.
    const std::string setting =
        "300,30,60;120,0.01,60;180,0.01,5,30,60,60,Car_1,120,300,120,60,30,5,3,50,30,50,30,3;20;10;50,1;2;3;"
        "4;5;6;7";
    ConfigDataMgr registry = LoadWith("GlobalConfig", {setting, "301" + setting.substr(3)});
    DebugLog log;
    EXPECT_EQ(registry.GetGlobalData(), nullptr);
    EXPECT_EQ(registry.GetGlobalData(), nullptr);
    // Two calls give two lines, so the error is logged each time and not just once.
    EXPECT_EQ(log.lines(), (std::vector<std::string>(2, "[error] GlobalConfigDatabase is not 1 line")));
}

// The game's registry reads the stored tables from the engine's resources, the first time it is asked.
TEST(ConfigDataMgr, TheGamesRegistryLoadsTheStoredTablesFromTheResources) {
    testsupport::TempDir assets;
    // Order matters here: the encrypted tables are written first, the engine is then started on
    // that folder, and the GlobalData call further down triggers the load. A call made before the
    // engine exists would have no resources to read from.
    ASSERT_TRUE(EncryptTableFolder(tablefixtures::BaseDir(), assets.path() / "Config").ok());
    engine::EngineConfig config;
    config.assetsDir = assets.path();
    config.dataDir = assets.path() / "data";
    engine::Engine engine(config);

    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->garageDrawCarMin, 60);
    EXPECT_EQ(&ConfigDataMgr::Ins(), &ConfigDataMgr::Ins());
    EXPECT_EQ(ConfigDataMgr::Ins().getParkConfigData(1)->sceneName.front(), "Park1_Road1");
}

}  // namespace
