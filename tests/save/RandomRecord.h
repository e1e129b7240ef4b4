#pragma once
#include "economy/PlayerData.h"
#include "engine/core/Random.h"

namespace savetest {

// A record with random values, biased towards the edges: extreme integers and doubles, dates
// with all seven fraction digits, the earliest and the latest date-time in every kind, maps and
// sets that had entries removed. allowNanPayloads lets doubles be any bit pattern (NaN payloads
// survive the save file but not JSON, which has one NaN).
PlayerData RandomRecord(engine::Random& rng, bool allowNanPayloads);

}  // namespace savetest
