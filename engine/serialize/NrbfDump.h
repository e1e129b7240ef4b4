#pragma once
#include <ostream>
#include <string>

#include "engine/serialize/NrbfGraph.h"

namespace engine::nrbf {

// A readable listing of a stream for support: the libraries, then every object in stream order
// with its record type, id, class or element type and its values, one line per value. Written as
// it goes, so that a listing many times the size of its stream takes no memory of its own.
void DumpGraph(const Graph& graph, std::ostream& out);
std::string DumpGraph(const Graph& graph);

// A primitive value as text: numbers in shortest round-trip form, DateTime as raw ticks and kind.
std::string PrimitiveText(const Graph& graph, const Value& value);

}  // namespace engine::nrbf
