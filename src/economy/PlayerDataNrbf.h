#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "economy/PlayerData.h"

// The save file's form of the player record: the MS-NRBF stream that .NET's BinaryFormatter
// writes for the classes PlayerData, ParkData and CarData of the assembly "Assembly-CSharp",
// with .NET's Dictionary<int, T> and HashSet<int> for the maps and sets.
class PlayerDataNrbf {
public:
    // The largest save the game reads (a played record takes a few kilobytes); nothing writes a
    // larger one, which would only be refused at the next start.
    static constexpr size_t kMaxStreamBytes = 16u << 20;

    // Entries that the record's owned parks and cars are written with, behind their own, as if
    // added to them one by one (a key they already hold is skipped).
    struct Appended {
        const OrderedMap<int32_t, ParkData>* parks = nullptr;
        const OrderedMap<int32_t, CarData>* cars = nullptr;
    };

    static std::vector<uint8_t> Serialize(const PlayerData& data);
    static std::vector<uint8_t> Serialize(const PlayerData& data, Appended appended);

    // Fills `data` (a bare record first) from a stream. Members the record does not know are
    // ignored and missing ones keep their bare-record values; a null map or set reads as empty.
    // False with a one-line reason when the bytes are not a stream, its root is not a
    // PlayerData, or a known member holds a value of a type it cannot take (an Int32 field
    // takes any integer that fits, a Double field any number, a map any Dictionary<int, ...>
    // of the right values) - such a file is not one of ours and nothing of it is used.
    static bool Deserialize(std::span<const uint8_t> bytes, PlayerData& data, std::string& error);
};
