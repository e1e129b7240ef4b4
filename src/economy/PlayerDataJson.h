#pragma once
#include <string>
#include <string_view>

#include "economy/PlayerData.h"

// The record's JSON form (the cloud copy): one object with a member per field, named and ordered
// as the fields are. Integers and bools as JSON numbers and booleans; doubles as numbers with a
// decimal point or exponent in their shortest exact form (NaN and the infinities as the strings
// "NaN", "Infinity", "-Infinity"); date-times as ISO 8601 text with as many fraction digits as
// needed and the kind as its zone suffix ("Z" for Utc, the local offset for Local, none for
// Unspecified), so a date written and read back on one device is unchanged; maps as objects
// keyed by the decimal key, in insertion order; sets as arrays in insertion order.
class PlayerDataJson {
public:
    // indent < 0 gives compact text; otherwise one member per line, indented by that many spaces.
    static std::string Write(const PlayerData& data, int indent = -1);

    // Fills `data` from a bare record. Members may come in any order, unknown ones are ignored
    // and missing ones keep their bare-record values; null reads as an empty map or set. A date
    // may also be given as {"ticks": N, "kind": "Unspecified"|"Utc"|"Local"}. False with a reason
    // when the text is not JSON or a member holds a value its field cannot take.
    static bool Read(std::string_view text, PlayerData& data, std::string& error);
};
