/*
 * Builds the registry of balance tables from one compile-time type list and answers typed lookups
 * from it. Construction registers an instance of each listed class, then loads them in that order,
 * so an exception from a load leaves no registry. Lookups pick the table by its class and return
 * pointers or references into rows the table owns, which a later Load replaces.
 */
#include "config/ConfigDataMgr.h"

#include <limits>
#include <string>

#include "base/Debuger.h"

namespace {

template <class... TTables>
std::vector<std::string> NamesOf(TableList<TTables...>) {
    // Each table is default-constructed just to give its name; nothing is loaded.
    return {std::string(TTables().TableName())...};
}

}  // namespace

std::vector<std::string> ConfigTableNames() {
    return NamesOf(AllConfigDatabases{});
}

ConfigDataMgr::ConfigDataMgr() : ConfigDataMgr(TableSource::FromResources()) {}

ConfigDataMgr::ConfigDataMgr(const TableSource& source) {
    RegisterAll(AllConfigDatabases{});
    Load(source);
}

// The comma fold runs left to right, so list order becomes load order.
template <class... TTables>
void ConfigDataMgr::RegisterAll(TableList<TTables...>) {
    (RegisterDataType(std::make_unique<TTables>()), ...);
}

void ConfigDataMgr::RegisterDataType(std::unique_ptr<IDatabase> database) {
    uint32_t id = database->TypeID();
    for (auto& entry : m_Databases) {
        if (entry.first == id) {
            // A repeated id takes over the existing slot, keeping its place in the load order.
            entry.second = std::move(database);
            return;
        }
    }
    m_Databases.emplace_back(id, std::move(database));
}

void ConfigDataMgr::Load(const TableSource& source) {
    // The cached pointer aims into rows about to be replaced, so it is cleared before any table
    // can throw.
    mGlobalData = nullptr;
    for (auto& entry : m_Databases)
        entry.second->Load(source);
}

template <class T>
const typename T::Record* ConfigDataMgr::Find(int32_t nId, bool bEmptyLog) const {
    const T* database = GetDatabase<T>();
    const typename T::Record* data = database->GetDataByKey(nId);
    if (data == nullptr && bEmptyLog && nId != std::numeric_limits<int32_t>::max()) {
        Debuger::Log(std::string(database->TableName()) + " Is Null! ID:" + std::to_string(nId));
    }
    return data;
}

const GlobalConfigData* ConfigDataMgr::GlobalData() {
    return Ins().GetGlobalData();
}

const GlobalConfigData* ConfigDataMgr::GetGlobalData() const {
    if (mGlobalData == nullptr) {
        const std::vector<GlobalConfigData>& all = getAllGlobalConfigData();
        // A wrong row count is not remembered: each call checks and logs again.
        if (all.size() != 1) {
            Debuger::LogError("GlobalConfigDatabase is not 1 line");
            return nullptr;
        }
        mGlobalData = &all.front();
    }
    return mGlobalData;
}

// clang-format off
#define PARKLOOP_TABLE_LOOKUPS(Name)                                                                    \
    const Name##ConfigData* ConfigDataMgr::get##Name##ConfigData(int32_t nId, bool bEmptyLog) const {   \
        return Find<Name##ConfigDatabase>(nId, bEmptyLog);                                              \
    }                                                                                                   \
    const std::vector<Name##ConfigData>& ConfigDataMgr::getAll##Name##ConfigData() const {              \
        return All<Name##ConfigDatabase>();                                                             \
    }
// Car, for example, yields getCarConfigData and getAllCarConfigData; a new table needs a line
// here, its header declarations and an AllConfigDatabases entry.
PARKLOOP_TABLE_LOOKUPS(AccountLvl)
PARKLOOP_TABLE_LOOKUPS(Car)
PARKLOOP_TABLE_LOOKUPS(Customer)
PARKLOOP_TABLE_LOOKUPS(Decorate)
PARKLOOP_TABLE_LOOKUPS(DrawCar)
PARKLOOP_TABLE_LOOKUPS(DropGroup)
PARKLOOP_TABLE_LOOKUPS(EventBtn)
PARKLOOP_TABLE_LOOKUPS(Global)
PARKLOOP_TABLE_LOOKUPS(Guide)
PARKLOOP_TABLE_LOOKUPS(Park)
PARKLOOP_TABLE_LOOKUPS(ParkLvl)
PARKLOOP_TABLE_LOOKUPS(Sound)
PARKLOOP_TABLE_LOOKUPS(TurnTable)
PARKLOOP_TABLE_LOOKUPS(Unit)
#undef PARKLOOP_TABLE_LOOKUPS
// clang-format on
