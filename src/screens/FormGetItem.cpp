/*
 * Shows one item card at a time and pays what it holds. OnShow either loads the arguments into the
 * fields or, when a card is already open, queues them. The collect, triple and close buttons all
 * reach GetItem, where Grant lets the payment through, and then close the form. OnClose schedules
 * the next queued card, which comes back in through OnShow.
 */
#include "screens/FormGetItem.h"

#include <array>
#include <utility>

#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"
#include "ui/UIExtend.h"

namespace {

// Indexed by the numeric value of eItemType, so the order here must follow the enum's.
constexpr std::array<const char*, 7> kItemTypeNames{"Gold",     "Diamond", "BonusSpeed", "BonusGold",
                                                    "BonusExp", "Car",     "Road"};
constexpr double kTriple = 3.0;

}  // namespace

std::string FormGetItem::IconName(eItemType type) {
    const auto index = static_cast<size_t>(type);
    // A value beyond the table falls back to "icon_Gold"; a negative one does too, since it turns
    // into a huge size_t.
    return std::string("icon_") + (index < kItemTypeNames.size() ? kItemTypeNames[index] : "Gold");
}

std::string FormGetItem::NameKey(eItemType type) {
    switch (type) {
        case eItemType::Gold:
        case eItemType::BonusGold:
            return "str_gold";
        case eItemType::Diamond:
            return "str_diamond";
        case eItemType::BonusSpeed:
            return "str_speed";
        case eItemType::BonusExp:
            return "str_exp";
        case eItemType::Road:
            return "str_newroad";
        case eItemType::Car:
            break;
    }
    return "";
}

void FormGetItem::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickGetItem", [this] { OnClickGetItem(); });
    RegisterHandler("OnClickGetItemx3", [this] { OnClickGetItemx3(); });
}

void FormGetItem::OnShow() {
    if (!BeginOpening()) {
        // Another card while this one is open: it waits its turn; this card keeps its arguments.
        queCards.push_back(std::move(param));
        // The move took the newcomer's arguments out of param, so param is rebuilt from the fields
        // of the card on screen. Its last value is false, so that reading it again can't ask for a
        // payment on opening.
        param = {itemType, dbCount, bShowx3Get, false};
        return;
    }
    itemType = Arg(0, eItemType::Gold);
    dbCount = Arg(1, 0.0);
    bShowx3Get = Arg(2, false);
    GameSoundMgr::Ins().PlaySound(kShowSoundID);
    // Paid here, the card stays on screen; its buttons then find it granted and just close it.
    if (Arg(3, false))
        GetItem();
}

void FormGetItem::OnReset() {
    if (imgIcon != nullptr) {
        imgIcon->SetSprite("Sprite/Icon/" + IconName(itemType));
        imgIcon->SetNativeSize();
    }
    const std::string key = NameKey(itemType);
    const std::string name = key.empty() ? "" : Localization::Get(key);
    // The label shows what the triple would pay: a count of 50 reads x150 when the triple is
    // offered, x50 otherwise.
    UIExtend::SetText(txtDesc, name + "x" + ToolsMgr::CountToKorM(bShowx3Get ? dbCount * kTriple : dbCount));
    UIExtend::SetActive(goGetNormal, !bShowx3Get);
    UIExtend::SetActive(goGetx3, bShowx3Get);
}

void FormGetItem::GetItem() {
    if (!Grant())
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    switch (itemType) {
        case eItemType::Gold:
            PayGold(dbCount);
            break;
        case eItemType::Diamond:
            PayDiamonds(dbCount);
            break;
        // The three boosts don't use dbCount; GameDataMgr sets how much time each adds.
        case eItemType::BonusSpeed:
            data.AddEventEffTime(eEventBtnType::Speedx2);
            break;
        case eItemType::BonusGold:
            data.AddGoldx2Time();
            break;
        case eItemType::BonusExp:
            data.AddEventEffTime(eEventBtnType::Expx2);
            break;
        // A car or a road is only announced by the card; nothing is paid for it here.
        case eItemType::Car:
        case eItemType::Road:
            break;
    }
}

void FormGetItem::OnClickGetItem() {
    GetItem();
    CloseSelf();
}

void FormGetItem::OnClickGetItemx3() {
    if (IsGranted()) {
        CloseSelf();
        return;
    }
    if (GameDataMgr::Ins().IsInExMode()) {
        GrantTripleAndClose();
        return;
    }
    ShowRewardVideo([this] { GrantTripleAndClose(); }, SubEventId_AD::lvlupgoldx3get);
}

void FormGetItem::GrantTripleAndClose() {
    // The count must be tripled before GetItem reads it, and only while the card is unpaid: 50
    // becomes 150 and is paid once.
    if (!IsGranted())
        dbCount *= kTriple;
    GetItem();
    CloseSelf();
}

void FormGetItem::OnClickClose() {
    GetItem();
    CloseSelf();
    ToolsMgr::RandomShowInterstitial("ad_interstital_close_getitempanel");
}

void FormGetItem::OnClose() {
    RewardForm::OnClose();
    if (!queCards.empty())
        OpenNextCard();
}

// Deferred to the next timer step: the closing form is still being hidden when OnClose runs.
void FormGetItem::OpenNextCard() {
    ToolsMgr::Timer(
        0.0f,
        [this] {
            // The form may have been opened again before the timer fires; the queue then waits for
            // that card to close.
            if (queCards.empty() || FormMgr::Ins().GetFormFromStackByName(FormClassName()) == this)
                return;
            FormParam next = std::move(queCards.front());
            // Popped before the form opens, because opening runs OnShow, which may add to this
            // same queue.
            queCards.pop_front();
            FormMgr::Ins().pushPopForm(FormClassName(), std::move(next));
        },
        this);
}

void FormGetItem::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormGetItem>(registry, "FormGetItem")
        .Reference("goGetNormal", &FormGetItem::goGetNormal)
        .Reference("goGetx3", &FormGetItem::goGetx3)
        .Reference("imgIcon", &FormGetItem::imgIcon)
        .Reference("txtDesc", &FormGetItem::txtDesc);
}
