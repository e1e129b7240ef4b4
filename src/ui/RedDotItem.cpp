/*
 * Ties a dot's list of types to the red-dot manager. The template supplies the types and the
 * target, Start registers the item and shows the first result, and later changes of type or target
 * are evaluated at once. The manager calls Show when a queued re-check reaches one of the types.
 * The weak registeredWith_ doubles as the started flag, so setters called before Start only store
 * their values.
 */
#include "ui/RedDotItem.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "base/ConstHandler.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/RedDotMgr.h"

namespace {

// Indexed by the numeric value of eRedDotType, so the order here must match the enum's.
constexpr std::string_view kTypeNames[] = {"Park_HaveNewPark", "Station_Decorate_CanLvlup",
                                           "Station_Station_Canlvlup", "Signin_Canget"};

std::vector<eRedDotType> ParseTypes(const nlohmann::json& value) {
    std::vector<eRedDotType> types;
    for (const auto& element : value) {
        const std::string name = element.get<std::string>();
        bool known = false;
        for (eRedDotType type : ConstHandler::ArrReddotType) {
            if (kTypeNames[static_cast<size_t>(type)] == name) {
                types.push_back(type);
                known = true;
            }
        }
        if (!known)
            throw std::invalid_argument("unknown red-dot type \"" + name + "\"");
    }
    return types;
}

}  // namespace

void RedDotItem::Register(engine::ComponentRegistry& registry) {
    registry.Register<RedDotItem>("RedDotItem")
        .Field("nTarget", &RedDotItem::nTarget)
        .Reference("Go_RedDot", &RedDotItem::Go_RedDot)
        .Custom<std::vector<eRedDotType>>(
            "redDotTypes", ParseTypes,
            [](RedDotItem& item, const std::vector<eRedDotType>& types) { item.redDotTypes = types; });
}

void RedDotItem::Show(bool bShow, bool bForceRefresh) {
    if (!bForceRefresh && bShow == bCachedShow)
        return;
    if (Go_RedDot != nullptr)
        Go_RedDot->SetActive(bShow);
    bCachedShow = bShow;
}

void RedDotItem::SetRedDotType(eRedDotType redDotType, bool isReset) {
    if (isReset)
        redDotTypes.clear();
    redDotTypes.push_back(redDotType);
    if (!registeredWith_.expired()) {
        Unregister();
        RegisterAndShow();
    }
}

void RedDotItem::SetTarget(int32_t target) {
    nTarget = target;
    if (!registeredWith_.expired())
        Show(RedDotMgr::Ins().Check(redDotTypes, nTarget), true);
}

void RedDotItem::Start() {
    RegisterAndShow();
}

void RedDotItem::OnDestroy() {
    Unregister();
}

void RedDotItem::RegisterAndShow() {
    RedDotMgr& mgr = RedDotMgr::Ins();
    mgr.RegisterRedDot(redDotTypes, *this);
    registeredWith_ = std::static_pointer_cast<RedDotMgr>(mgr.shared_from_this());
    // Forced, because bCachedShow starts false while the template may have left the object active;
    // an unforced false would return early and leave it lit.
    Show(mgr.Check(redDotTypes, nTarget), true);
}

void RedDotItem::Unregister() {
    // The manager can be destroyed first, so the weak reference is locked and the destroyed flag
    // checked before the call.
    if (std::shared_ptr<RedDotMgr> mgr = registeredWith_.lock(); mgr && !mgr->destroyed())
        mgr->UnRegisterRedDot(*this);
    registeredWith_.reset();
}
