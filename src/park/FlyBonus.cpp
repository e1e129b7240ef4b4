/*
 * Shows a floating bonus that flies in, drifts between random points and leaves after a while or
 * when clicked. Init fixes the type and the gold, starts the flight and sets the stay timer;
 * Update drifts only while no flight is running. Both ways of ending hide the object and set the
 * wait before the next show, and a click also passes the fixed sum to a form.
 */
#include "park/FlyBonus.h"

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

constexpr double kGoldPerCarCountLvl = 200.0;

}  // namespace

const char* FlyBonusTypeName(eFlyBonusType type) {
    switch (type) {
    case eFlyBonusType::Gold_Small: return "Gold_Small";
    case eFlyBonusType::Gold_Large: return "Gold_Large";
    case eFlyBonusType::Gold_Ad_Small: return "Gold_Ad_Small";
    case eFlyBonusType::Gold_Ad_Large: return "Gold_Ad_Large";
    }
    return "";
}

float FlyBonus::MultiplierOf(eFlyBonusType bonusType) {
    switch (bonusType) {
    case eFlyBonusType::Gold_Small: return 1.0f;
    case eFlyBonusType::Gold_Large: return 1.5f;
    case eFlyBonusType::Gold_Ad_Small: return 5.0f;
    case eFlyBonusType::Gold_Ad_Large: return 7.5f;
    }
    return 1.0f;
}

double FlyBonus::GoldOf(eFlyBonusType bonusType) {
    const GameDataMgr& data = GameDataMgr::Ins();
    const ParkData& newest = data.GetNewestParkData();
    // With level 10, an income of 50 per second and a rate of 60, this is 2000 + 3000 = 5000,
    // which Gold_Large raises to 7500.
    const double gold = newest.nCarcountLvl * kGoldPerCarCountLvl +
                        data.GetParkIncomePerSec(newest.nId) * ConfigDataMgr::GlobalData()->flyBonusGoldRate;
    return gold * MultiplierOf(bonusType);
}

glm::vec3 FlyBonus::LocalPosOfScreenPoint(float x, float y) {
    // Moves the origin from the screen's corner to its centre, so x = 0 becomes minus half the
    // width.
    return {x - kScreenWidth * 0.5f, y - kScreenHeight * 0.5f, 0.0f};
}

void FlyBonus::Awake() {
    gameObject().SetActive(false);
    localPosStartAndEnd = LocalPosOfScreenPoint(-180.0f, kScreenHeight * 0.5f);
    RefreshNextShowTime(false);
}

void FlyBonus::RefreshNextShowTime(bool bClicked) {
    const auto& seconds = ConfigDataMgr::GlobalData()->flyBonusIntervalSec;
    const size_t at = bClicked ? 1 : 0;
    // Entry 0 is the wait after an unclicked bonus, entry 1 the wait after a click; a missing
    // entry means no wait.
    fTimerFlyBonesNextShow = at < seconds.size() ? static_cast<float>(seconds[at]) : 0.0f;
}

void FlyBonus::Init(eFlyBonusType bonusType) {
    gameObject().SetActive(true);
    curBonusType = bonusType;
    FlyInOrAway(true);
    // Starting with a full timer makes the first Update after the flight pick a new target instead
    // of gliding to one left from the last show.
    fTimer = fChangePosTime;
    dbGold = GoldOf(bonusType);
    iconName_ = FlyBonusTypeName(bonusType);
    if (imgIcon != nullptr) {
        imgIcon->SetSprite("Sprite/Icon/" + iconName_);
        imgIcon->SetNativeSize();
    }
    const bool ad = bonusType == eFlyBonusType::Gold_Ad_Small || bonusType == eFlyBonusType::Gold_Ad_Large;
    if (goAdFlag != nullptr)
        goAdFlag->SetActive(ad);
    countText_ = ToolsMgr::CountToKorM(dbGold);
    if (txtCount != nullptr)
        txtCount->SetText(countText_);
    // A stay timer left from an earlier show would send this bonus away too soon.
    iTimer.Dispose();
    iTimer = ToolsMgr::Timer(kStaySeconds, [this] { FlyInOrAway(false); }, this);
}

void FlyBonus::FlyInOrAway(bool bIn) {
    // Set in both directions so that Update does not move the object while the tween does. After
    // flying away it stays set until the next flight in ends.
    bFlyInOrAway = true;
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    engine::Transform& t = transform();
    if (bIn) {
        t.SetLocalPosition(localPosStartAndEnd);
        tweens.LocalMove(t, LocalPosOfScreenPoint(kScreenWidth * 0.5f, kScreenHeight * 0.5f), kFlyInSeconds)
            .OnComplete([this] { bFlyInOrAway = false; });
        return;
    }
    tweens.LocalMove(t, localPosStartAndEnd, kFlyAwaySeconds).OnComplete([this] {
        RefreshNextShowTime(false);
        gameObject().SetActive(false);
        iTimer.Dispose();
    });
}

void FlyBonus::Update() {
    if (bFlyInOrAway)
        return;
    if (fTimer >= fChangePosTime) {
        fTimer = 0.0f;
        engine::Random& random = engine::Engine::Current().random();
        const float x = static_cast<float>(random.Range(static_cast<int32_t>(nEdge), static_cast<int32_t>(kScreenWidth - nEdge)));
        const float y = static_cast<float>(random.Range(static_cast<int32_t>(nEdge), static_cast<int32_t>(kScreenHeight - nEdge)));
        targetPos = LocalPosOfScreenPoint(x, y);
        return;
    }
    fTimer += engine::Engine::Current().time().deltaTime();
    engine::Transform& t = transform();
    // Covers the fraction kGlide of the remaining distance per frame, so the bonus slows as it
    // nears the target; at 0.1, a distance of 100 shrinks to 90, then 81.
    t.SetLocalPosition(t.localPosition() + (targetPos - t.localPosition()) * kGlide);
}

void FlyBonus::OnClickBonus() {
    gameObject().SetActive(false);
    // Stops the pending fly-away, which would otherwise still start after the click and reset the
    // wait to the unclicked one.
    iTimer.Dispose();
    RefreshNextShowTime(true);
    FormMgr::Ins().pushPopForm("FormGetFlyBonus", {curBonusType, dbGold});
}
