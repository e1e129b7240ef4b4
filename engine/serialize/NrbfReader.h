#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/serialize/NrbfGraph.h"

namespace engine::nrbf {

// Reads one MS-NRBF stream (as .NET's BinaryFormatter writes it) starting at bytes[0] and
// stopping at its MessageEnd record; bytes after it are ignored. Accepts every record type a
// BinaryFormatter writes for objects (MethodCall/MethodReturn are refused). References may
// point forwards; object ids need be neither contiguous nor positive.
//
// Broken input gives false and a one-line reason in `error`; nothing is thrown. Memory stays
// proportional to the input: lengths and counts are checked against the bytes left, and the
// graph may hold at most kSlotsPerInputByte member or element values per input byte (sparse
// arrays of nulls beyond that are refused).
bool ReadGraph(std::span<const uint8_t> bytes, Graph& graph, std::string& error);

inline constexpr size_t kSlotsPerInputByte = 16;

}  // namespace engine::nrbf
