// parkloop-save: reads and writes the game's save files for support.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/serialize/NrbfDump.h"
#include "engine/serialize/NrbfReader.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Runs one support command per process: main checks the command word and its argument count, then
// calls PrintJson, Import or Dump, whose return value becomes the exit status. Each of them loads
// its input whole through Read, hands the bytes to a decoder and passes the error text of the step
// that failed to Failure. Results go to standard output and problems to standard error, so JSON or
// a dump can be piped on. The input limit is 64 * 1048576 = 67108864 bytes.
constexpr size_t kMaxInputBytes = 64u << 20;

constexpr const char* kUsage =
    "usage: parkloop-save COMMAND ARGS\n"
    "\n"
    "Commands:\n"
    "  json FILE         print the player record in FILE (a save such as gameData.data) as JSON\n"
    "  import JSON OUT   write the record in the JSON file JSON as the save file OUT\n"
    "                    (an existing OUT is kept as OUT.bak; an OUT that is not a regular\n"
    "                    file, such as a pipe or a device, is left alone and refused)\n"
    "  dump FILE         list the records of the save's stream: record type, object id,\n"
    "                    class and members with their values\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a usage error.\n";

int Usage(const std::string& problem) {
    std::cerr << "parkloop-save: " << problem << "\n" << kUsage;
    return 2;
}

int Failure(const std::string& file, const std::string& reason) {
    std::cerr << "parkloop-save: " << file << ": " << reason << "\n";
    return 1;
}

bool Read(const std::string& file, std::vector<uint8_t>& bytes, std::string& error) {
    return engine::ReadWholeFile(file, kMaxInputBytes, bytes, error);
}

int PrintJson(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    PlayerData data;
    // The || stops at the first failing step, so error holds that step's reason and no
    // half-decoded record is printed.
    if (!Read(file, bytes, error) || !PlayerDataNrbf::Deserialize(bytes, data, error))
        return Failure(file, error);
    std::cout << PlayerDataJson::Write(data, 2) << "\n";
    return 0;
}

int Import(const std::string& jsonFile, const std::string& out) {
    std::vector<uint8_t> bytes;
    std::string error;
    PlayerData data;
    if (!Read(jsonFile, bytes, error))
        return Failure(jsonFile, error);
    // The view borrows the buffer, which has no terminating zero, so the length is passed and
    // bytes must outlive text.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!PlayerDataJson::Read(text, data, error))
        return Failure(jsonFile, error);
    std::error_code ec;
    auto status = std::filesystem::status(out, ec);
    // A missing OUT passes, since exists is then false. status follows symbolic links, so a link
    // to a regular file passes too.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Failure(out, "exists and is not a regular file; not replaced");
    const std::vector<uint8_t> stream = PlayerDataNrbf::Serialize(data);
    // Checked before OUT is written, so a record that is too large leaves an existing save as it
    // was.
    if (stream.size() > PlayerDataNrbf::kMaxStreamBytes)
        return Failure(jsonFile, "the record takes " + std::to_string(stream.size()) +
                                     " bytes as a save, more than the game reads (" +
                                     std::to_string(PlayerDataNrbf::kMaxStreamBytes) + "); nothing written");
    if (!engine::WriteFileAtomically(out, stream, {}, error))
        return Failure(out, error);
    return 0;
}

int Dump(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    engine::nrbf::Graph graph;
    // Stops at the record graph and builds no PlayerData, so listing a stream does not depend on
    // its fitting the player record.
    if (!Read(file, bytes, error) || !engine::nrbf::ReadGraph(bytes, graph, error))
        return Failure(file, error);
    engine::nrbf::DumpGraph(graph, std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    // Counts the command word too: import, JSON and OUT make 3. An unknown command gets 2 here but
    // is rejected before the count is compared.
    size_t expected = command == "import" ? 3 : 2;
    if (command != "json" && command != "import" && command != "dump")
        return Usage("unknown command '" + command + "'");
    if (args.size() != expected)
        return Usage("'" + command + "' takes " + std::to_string(expected - 1) + " argument(s)");
    if (command == "json")
        return PrintJson(args[1]);
    if (command == "dump")
        return Dump(args[1]);
    return Import(args[1], args[2]);
}
