// Save files come from disk and from other builds: any bytes must be read to a graph or refused,
// and a record read from them must write back to bytes that read to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/serialize/NrbfDump.h"
#include "engine/serialize/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    engine::nrbf::Graph graph;
    std::string error;
    if (engine::nrbf::ReadGraph(bytes, graph, error)) {
        if (!graph.Root())
            std::abort();
        engine::nrbf::DumpGraph(graph);
    } else if (error.empty()) {
        std::abort();
    }

    PlayerData record;
    if (!PlayerDataNrbf::Deserialize(bytes, record, error))
        return 0;
    std::vector<uint8_t> written = PlayerDataNrbf::Serialize(record);
    PlayerData again;
    if (!PlayerDataNrbf::Deserialize(written, again, error) || !(again == record))
        std::abort();
    if (PlayerDataNrbf::Serialize(again) != written)
        std::abort();
    PlayerData fromJson;
    if (!PlayerDataJson::Read(PlayerDataJson::Write(record), fromJson, error))
        std::abort();
    return 0;
}
