/*
 * Writes one spot's label from the player's data and shows it. A car that is not owned reads "Lv
 * 0", and a text field that is not set is skipped.
 */
#include "park/IdleInfo.h"

#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/text/NetFormat.h"
#include "engine/world/TextMesh.h"
#include "services/ToolsMgr.h"

void IdleInfo::UpdateInfo(int32_t nCarID) {
    GameDataMgr& data = GameDataMgr::Ins();
    const CarData* car = data.DicOwnCarData().Find(nCarID);
    if (txtLvl != nullptr)
        txtLvl->text = engine::Format("Lv {0}", car != nullptr ? car->nLvl : 0);
    if (txtRate != nullptr)
        txtRate->text = ToolsMgr::GetPercentStrFromFloat(data.GetCarGoldRate(nCarID));
    if (!gameObject().activeSelf())
        gameObject().SetActive(true);
}
