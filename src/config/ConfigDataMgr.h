#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Singleton.h"
#include "config/AccountLvlConfigDatabase.h"
#include "config/CarConfigDatabase.h"
#include "config/CustomerConfigDatabase.h"
#include "config/DecorateConfigDatabase.h"
#include "config/DrawCarConfigDatabase.h"
#include "config/DropGroupConfigDatabase.h"
#include "config/EventBtnConfigDatabase.h"
#include "config/GlobalConfigDatabase.h"
#include "config/GuideConfigDatabase.h"
#include "config/ParkConfigDatabase.h"
#include "config/ParkLvlConfigDatabase.h"
#include "config/SoundConfigDatabase.h"
#include "config/TableSource.h"
#include "config/TurnTableConfigDatabase.h"
#include "config/UnitConfigDatabase.h"

// The fourteen tables in registration and load order (their registry ids rise in this order).
template <class... TTables>
struct TableList {};
using AllConfigDatabases =
    TableList<AccountLvlConfigDatabase, CarConfigDatabase, CustomerConfigDatabase, DecorateConfigDatabase,
              DrawCarConfigDatabase, DropGroupConfigDatabase, EventBtnConfigDatabase, GlobalConfigDatabase,
              GuideConfigDatabase, ParkConfigDatabase, ParkLvlConfigDatabase, SoundConfigDatabase,
              TurnTableConfigDatabase, UnitConfigDatabase>;

// The names of the fourteen tables ("AccountLvlConfig", ...), in registration order.
std::vector<std::string> ConfigTableNames();

// The registry of the balance tables. Made on first use: every table is read and parsed at once, and
// nothing changes afterwards. A table that cannot be loaded makes the construction throw
// TableLoadError, whose message names the table and the reason.
class ConfigDataMgr : public Singleton<ConfigDataMgr> {
public:
    // The tables from another place than the game's resources (the table tool, tests).
    explicit ConfigDataMgr(const TableSource& source);

    // Loads every registered table in registration order.
    void Load(const TableSource& source);

    // A missing key gives nullptr and, unless bEmptyLog is false or nId is 2147483647, the debug-log
    // line "<Table> Is Null! ID:<nId>".
    const AccountLvlConfigData* getAccountLvlConfigData(int32_t nId, bool bEmptyLog = true) const;
    const CarConfigData* getCarConfigData(int32_t nId, bool bEmptyLog = true) const;
    const CustomerConfigData* getCustomerConfigData(int32_t nId, bool bEmptyLog = true) const;
    const DecorateConfigData* getDecorateConfigData(int32_t nId, bool bEmptyLog = true) const;
    const DrawCarConfigData* getDrawCarConfigData(int32_t nId, bool bEmptyLog = true) const;
    const DropGroupConfigData* getDropGroupConfigData(int32_t nId, bool bEmptyLog = true) const;
    const EventBtnConfigData* getEventBtnConfigData(int32_t nId, bool bEmptyLog = true) const;
    const GlobalConfigData* getGlobalConfigData(int32_t nId, bool bEmptyLog = true) const;
    const GuideConfigData* getGuideConfigData(int32_t nId, bool bEmptyLog = true) const;
    const ParkConfigData* getParkConfigData(int32_t nId, bool bEmptyLog = true) const;
    const ParkLvlConfigData* getParkLvlConfigData(int32_t nId, bool bEmptyLog = true) const;
    const SoundConfigData* getSoundConfigData(int32_t nId, bool bEmptyLog = true) const;
    const TurnTableConfigData* getTurnTableConfigData(int32_t nId, bool bEmptyLog = true) const;
    const UnitConfigData* getUnitConfigData(int32_t nId, bool bEmptyLog = true) const;

    // The tables' own lists, in table order.
    const std::vector<AccountLvlConfigData>& getAllAccountLvlConfigData() const;
    const std::vector<CarConfigData>& getAllCarConfigData() const;
    const std::vector<CustomerConfigData>& getAllCustomerConfigData() const;
    const std::vector<DecorateConfigData>& getAllDecorateConfigData() const;
    const std::vector<DrawCarConfigData>& getAllDrawCarConfigData() const;
    const std::vector<DropGroupConfigData>& getAllDropGroupConfigData() const;
    const std::vector<EventBtnConfigData>& getAllEventBtnConfigData() const;
    const std::vector<GlobalConfigData>& getAllGlobalConfigData() const;
    const std::vector<GuideConfigData>& getAllGuideConfigData() const;
    const std::vector<ParkConfigData>& getAllParkConfigData() const;
    const std::vector<ParkLvlConfigData>& getAllParkLvlConfigData() const;
    const std::vector<SoundConfigData>& getAllSoundConfigData() const;
    const std::vector<TurnTableConfigData>& getAllTurnTableConfigData() const;
    const std::vector<UnitConfigData>& getAllUnitConfigData() const;

    // The records of the table of class T (one of AllConfigDatabases), in table order.
    template <class T>
    const std::vector<typename T::Record>& Records() const {
        return All<T>();
    }

    // The single global-settings record of the game's registry (Ins()). nullptr, with the error line
    // "GlobalConfigDatabase is not 1 line", while the table does not hold exactly one row.
    static const GlobalConfigData* GlobalData();
    // The same for this registry.
    const GlobalConfigData* GetGlobalData() const;

protected:
    friend class Singleton<ConfigDataMgr>;
    // The game's tables from the engine's resources.
    ConfigDataMgr();

private:
    template <class... TTables>
    void RegisterAll(TableList<TTables...>);
    void RegisterDataType(std::unique_ptr<IDatabase> database);

    // The first registered table whose class is exactly T (nullptr when none is).
    template <class T>
    const T* GetDatabase() const {
        for (const auto& entry : m_Databases) {
            const IDatabase& database = *entry.second;
            if (typeid(database) == typeid(T))
                return static_cast<const T*>(entry.second.get());
        }
        return nullptr;
    }
    template <class T>
    const typename T::Record* Find(int32_t nId, bool bEmptyLog) const;
    template <class T>
    const std::vector<typename T::Record>& All() const {
        return GetDatabase<T>()->FindAll();
    }

    // Registry id -> table, in registration order.
    std::vector<std::pair<uint32_t, std::unique_ptr<IDatabase>>> m_Databases;
    mutable const GlobalConfigData* mGlobalData = nullptr;
};
