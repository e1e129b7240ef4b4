/*
 * Maps each type to its check and to weak references to the items showing it. Notify puts types in
 * a queue, Update takes one off per call, and Recheck evaluates the items listed under that type
 * and passes the result to their Show. Initilize has to fill the checks first, since a type
 * without one counts as false.
 */
#include "ui/RedDotMgr.h"

#include <algorithm>
#include <memory>

#include "base/ConstHandler.h"
#include "ui/RedDotItem.h"

namespace {

bool Refers(const engine::ComponentRef<RedDotItem>& ref, const RedDotItem* item) {
    return ref.lock().get() == item;
}

}  // namespace

void RedDotMgr::Initilize() {
    dicRedDotCondition.clear();
    for (const MarkedRedDotCheck& entry : RedDotChecks::All())
        dicRedDotCondition[entry.mark.redDotType] = entry.check;
}

void RedDotMgr::RegisterRedDot(const std::vector<eRedDotType>& redDotTypes, RedDotItem& item) {
    auto shared = std::static_pointer_cast<RedDotItem>(item.shared_from_this());
    for (eRedDotType type : redDotTypes) {
        auto& items = dicRedDotObj[type];
        if (std::none_of(items.begin(), items.end(), [&](const auto& ref) { return Refers(ref, &item); }))
            items.emplace_back(shared);
    }
}

void RedDotMgr::UnRegisterRedDot(const RedDotItem& item) {
    // Searches every list and not just those of the item's current types, because SetRedDotType
    // changes these before it unregisters.
    for (auto& [type, items] : dicRedDotObj)
        std::erase_if(items, [&](const auto& ref) { return ref.expired() || Refers(ref, &item); });
}

bool RedDotMgr::Check(const std::vector<eRedDotType>& redDotTypes, int32_t nTarget) const {
    return std::any_of(redDotTypes.begin(), redDotTypes.end(), [&](eRedDotType type) {
        auto check = dicRedDotCondition.find(type);
        return check != dicRedDotCondition.end() && check->second && check->second(nTarget);
    });
}

void RedDotMgr::Notify(const std::vector<eRedDotType>& redDotTypes) {
    for (eRedDotType type : redDotTypes)
        if (std::find(queueTask.begin(), queueTask.end(), type) == queueTask.end())
            queueTask.push_back(type);
}

void RedDotMgr::NotifyAll() {
    Notify({ConstHandler::ArrReddotType.begin(), ConstHandler::ArrReddotType.end()});
}

void RedDotMgr::Update() {
    if (queueTask.empty())
        return;
    const eRedDotType type = queueTask.front();
    // Removed before the re-check, so a Notify for the same type made during it is queued again.
    queueTask.pop_front();
    Recheck(type);
}

void RedDotMgr::Recheck(eRedDotType redDotType) {
    auto found = dicRedDotObj.find(redDotType);
    if (found == dicRedDotObj.end())
        return;
    std::erase_if(found->second, [](const auto& ref) { return ref.expired(); });
    // A copy, so items registering or unregistering during Show cannot invalidate the loop.
    const std::vector<engine::ComponentRef<RedDotItem>> items = found->second;
    for (const auto& ref : items) {
        // The result covers all of the item's types: with two types, one turning false leaves the
        // dot lit while the other is true.
        std::shared_ptr<RedDotItem> item = ref.lock();
        if (item && !item->destroyed())
            item->Show(Check(item->redDotTypes, item->nTarget), false);
    }
}
