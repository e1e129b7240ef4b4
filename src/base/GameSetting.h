#pragma once
#include <string>
#include <string_view>

// The build-wide switches, read from the settings asset "Settings/GameSetting" at start-up.
//
// The world controller will own the asset reference and expose it as GameMgr::GameSetting(); until it
// does, and as the storage behind it afterwards, the loaded switches are reached through Current().
class GameSetting {
public:
    bool bShowGuide = true;            // false switches the tutorial guide off
    bool bUseLocalTime = false;        // the trusted clock uses the device clock, no network lookup
    bool bGMTest = false;              // shows the debug buttons on the settings screen
    bool bClearDataWhenStart = false;  // the player-data load discards the stored record
    bool bUnlokAllCar = false;         // the car-unlock check adds every car of the car table
    bool bOversea = false;             // the overseas build

    // Parses the JSON form {"bShowGuide": true, ...}. A member missing from the text keeps its
    // default; an unknown member or a value that is not a boolean fails with `error` set.
    static bool FromJson(std::string_view text, GameSetting& out, std::string& error);

    // The switches of this run.
    static GameSetting& Current();
    // Reads the asset through the current engine's resource store into Current(). A missing or broken
    // asset is logged and leaves the defaults; returns whether the asset was read.
    static bool Load();
};
