#pragma once
#include <deque>
#include <map>
#include <vector>

#include "base/GameEnums.h"
#include "base/SceneSingleton.h"
#include "engine/core/Component.h"
#include "ui/RedDotChecks.h"

class RedDotItem;

// Keeps, per red-dot type, the dots that show it and the check that decides it. Code that changes
// what a check reads asks for a re-check of the affected types; re-checks are queued and one type is
// evaluated per frame.
class RedDotMgr : public SceneSingleton<RedDotMgr> {
public:
    std::map<eRedDotType, RedDotCheckFunc> dicRedDotCondition;
    std::map<eRedDotType, std::vector<engine::ComponentRef<RedDotItem>>> dicRedDotObj;
    std::deque<eRedDotType> queueTask;

    // Registers every check of RedDotChecks under its type (the registry is cleared first).
    void Initilize();
    // Adds the item to the list of each type (once per type).
    void RegisterRedDot(const std::vector<eRedDotType>& redDotTypes, RedDotItem& item);
    // Removes the item from every list that holds it.
    void UnRegisterRedDot(const RedDotItem& item);
    // Whether the check of any type, in list order, is true for nTarget; a type without a check is
    // false.
    bool Check(const std::vector<eRedDotType>& redDotTypes, int32_t nTarget) const;
    // Queues a re-check of each type that is not already waiting (the main screen asks for every
    // type at each refresh, faster than one a frame is taken).
    void Notify(const std::vector<eRedDotType>& redDotTypes);
    // Queues a re-check of every type, in value order.
    void NotifyAll();

protected:
    void Update() override;

private:
    void Recheck(eRedDotType redDotType);
};
