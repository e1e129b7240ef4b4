/*
 * Runs the garage's free draw, diamond draw and return to the park. OnReset shows costs, remaining
 * uses and the diamond balance, while Update keeps the countdown and the ready state current
 * between resets. The click handlers first ask IsDelivering, then change the player data through
 * GameDataMgr and mark the form dirty. OnShow remembers the camera position that OnClickClose puts
 * back.
 */
#include "screens/FormGarage.h"

#include <string>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/SDKMgr.h"
#include "screens/ScreenGarage.h"
#include "services/Localization.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

namespace {

const GlobalConfigData& Global() {
    // A static fallback lets callers hold a reference even when no configuration is loaded.
    static const GlobalConfigData none{};
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    return global != nullptr ? *global : none;
}

}  // namespace

void FormGarage::Awake() {
    Form::Awake();
    RegisterHandler("OnClickAd", [this] { OnClickAd(); });
    RegisterHandler("OnDiamond", [this] { OnDiamond(); });
    // Garage changes announced from elsewhere refresh the form too, not just its own buttons.
    subscriptions_.push_back(MsgMgr::Ins().Subscribe(GameMsg::Update_Garage, [this] { Dirty(true); }));
}

// Without a current garage screen nothing counts as being delivered, so the buttons stay usable.
bool FormGarage::IsDelivering() {
    const ScreenGarage* garage = ScreenGarage::Current();
    return garage != nullptr && garage->IsPlayingAnim();
}

void FormGarage::OnShow() {
    const ScreenGarage* garage = ScreenGarage::Current();
    // Stays empty when there is no garage screen, and closing then leaves the camera where it is.
    cameraPos = garage != nullptr ? garage->CameraPosition() : std::nullopt;
    UIExtend::SetText(txtDesc, Localization::Format("str_drawcarreducecd", Global().garageAdReduceMin));
}

void FormGarage::OnReset() {
    GameDataMgr& data = GameDataMgr::Ins();
    drawCarConfig = &data.GetDrawCarConfig();
    UIExtend::SetText(txtDiamondCost, engine::Format("{0}", drawCarConfig->diamondCost));
    const int32_t remaining = data.GarageAdFreeRemainTimes();
    UIExtend::SetActive(goAd_CanClick, remaining > 0);
    UIExtend::SetActive(goAd_CantClick, remaining <= 0);
    UIExtend::setGray(imgAdBtnBg, remaining <= 0);
    UIExtend::SetText(txtFreeRemainTimes, engine::Format("({0}/{1})", remaining, Global().garageFreeTimes));
    UIExtend::SetText(txtDiamond, ToolsMgr::CountToKorM(data.Diamond()));
}

void FormGarage::Update() {
    GameDataMgr& data = GameDataMgr::Ins();
    // The draw time and readiness below are read from the player data, so nothing is updated until
    // it exists.
    if (!data.HasPlayerData())
        return;
    UIExtend::SetText(txtAdCd, ToolsMgr::GetDeltaTimeStrFromNow(data.DtDrawCarFree()));
    const bool ready = data.CanDrawFreeNow();
    UIExtend::SetActive(goCanDraw, ready);
    UIExtend::SetActive(goCantDraw, !ready);
}

void FormGarage::OnClickAd() {
    GameDataMgr& data = GameDataMgr::Ins();
    // The remaining count gates both paths: at 0 neither a ready free draw nor an advertisement is
    // started.
    if (IsDelivering() || data.GarageAdFreeRemainTimes() <= 0)
        return;
    if (data.CanDrawFreeNow()) {
        data.DrawCarFree();
    } else {
        // The reward arrives later, when the form may be gone. The waiting time is therefore
        // changed through GameDataMgr regardless, and only the refresh needs the form to be alive.
        ToolsMgr::ShowRewardVideo(
            [self = engine::RefTo(*this)] {
                GameDataMgr::Ins().ChangeDrawCarFreeTime(false);
                if (auto alive = self.lock())
                    static_cast<FormGarage&>(*alive).Dirty(true);
            },
            SubEventId_AD::drawcar_reducecd);
    }
    Dirty(true);
}

void FormGarage::OnDiamond() {
    if (IsDelivering())
        return;
    // A draw that reports failure leaves the form as it was.
    if (GameDataMgr::Ins().DrawCarWithDiamond())
        Dirty(true);
}

void FormGarage::OnClickClose() {
    if (IsDelivering())
        return;
    Form::OnClickClose();
    ScreenGarage* garage = ScreenGarage::Current();
    if (garage == nullptr)
        return;
    // The camera is put back before BackToPark, while the garage screen is still the one at hand.
    if (cameraPos)
        garage->SetCameraPosition(*cameraPos);
    garage->BackToPark();
}

void FormGarage::Register(engine::ComponentRegistry& registry) {
    auto form = RegisterForm<FormGarage>(registry, "FormGarage");
    // Each row pairs a reference name with its member, so a further label needs only a row here
    // and its field.
    const std::pair<const char*, engine::Label * FormGarage::*> labels[] = {
        {"txtAdCd", &FormGarage::txtAdCd},       {"txtDiamondCost", &FormGarage::txtDiamondCost},
        {"txtDesc", &FormGarage::txtDesc},       {"txtFreeRemainTimes", &FormGarage::txtFreeRemainTimes},
        {"txtDiamond", &FormGarage::txtDiamond},
    };
    for (const auto& [name, member] : labels)
        form.Reference(name, member);
    form.Reference("imgAdBtnBg", &FormGarage::imgAdBtnBg);
    const std::pair<const char*, engine::GameObject * FormGarage::*> objects[] = {
        {"goAd_CanClick", &FormGarage::goAd_CanClick},
        {"goAd_CantClick", &FormGarage::goAd_CantClick},
        {"goCanDraw", &FormGarage::goCanDraw},
        {"goCantDraw", &FormGarage::goCantDraw},
    };
    for (const auto& [name, member] : objects)
        form.Reference(name, member);
}
