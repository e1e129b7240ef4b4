#include <fstream>
#include <iostream>
#include <iterator>
#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfDump.h"
int main(int, char** argv) {
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    engine::nrbf::Graph g; std::string err;
    if (!engine::nrbf::ReadGraph(bytes, g, err)) { std::cerr << err << "\n"; return 1; }
    std::cout << engine::nrbf::DumpGraph(g);
}
