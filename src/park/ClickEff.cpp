#include "park/ClickEff.h"

#include "park/PoolRecycle.h"

void ClickEff::OnEnable() {
    RecycleToPoolAfter(*this, kShowSeconds);
}
