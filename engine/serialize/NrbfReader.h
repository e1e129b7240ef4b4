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
// proportional to the input whatever the bytes claim: lengths and counts are checked against the
// bytes left, and what the graph holds (objects, values, names, texts) may take at most
// kGraphBytesPerInputByte bytes per input byte plus kGraphBytesAllowance, charged before it is
// allocated; a stream that would need more (long runs of nulls, masses of one-byte texts) is
// refused.
bool ReadGraph(std::span<const uint8_t> bytes, Graph& graph, std::string& error);

// The densest stream a writer of ours makes, a map of int to bool, takes about 7 graph bytes per
// input byte (an entry object of 14 bytes); every stream the writer makes must read back, and so
// must the streams of other writers, whose records may be denser (shorter runs of nulls, more
// one-byte values).
inline constexpr size_t kGraphBytesPerInputByte = 24;
inline constexpr size_t kGraphBytesAllowance = 1u << 20;

}  // namespace engine::nrbf
