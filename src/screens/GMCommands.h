#pragma once
#include <cstdint>

// What the debug buttons of a debug build do to the player record.
namespace GMCommands {

// One account level more, with the unlock checks that follow a level-up.
void AccountLvlup();
// Account level 500, with the same checks.
void FullLvl();
void AddGold();
void AddDiamond();
// Ten steps of every decoration of the park on screen.
void UnlockDecorate();
// Owns park nParkID (creating its record) and shows it at road level nRoadLvl.
void OpenPark(int32_t nParkID, int32_t nRoadLvl);

}  // namespace GMCommands
