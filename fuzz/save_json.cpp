// The JSON form of the player record comes from the cloud copy and from support's hands (the save
// tool's import): any text must be refused with a reason and no change, or read to a record that
// the save file and the JSON form both carry unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerData sentinel;
    sentinel.nVersion = 77;
    sentinel.UnlockCarIDs.Add(5);
    PlayerData record = sentinel;
    std::string error;
    if (!PlayerDataJson::Read(text, record, error)) {
        if (error.empty() || !(record == sentinel))
            std::abort();
        return 0;
    }

    // What the import writes reads back to the same record.
    const std::vector<uint8_t> saved = PlayerDataNrbf::Serialize(record);
    PlayerData loaded;
    if (!PlayerDataNrbf::Deserialize(saved, loaded, error) || !(loaded == record))
        std::abort();

    // The JSON form is stable: written, read and written again it is the same text.
    for (int indent : {-1, 2}) {
        const std::string json = PlayerDataJson::Write(record, indent);
        PlayerData again;
        if (!PlayerDataJson::Read(json, again, error) || !(again == record))
            std::abort();
        if (PlayerDataJson::Write(again, indent) != json)
            std::abort();
    }
    return 0;
}
