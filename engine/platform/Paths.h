#pragma once
#include <filesystem>

namespace engine {

// The app's private data folder: $XDG_DATA_HOME/parkloop when XDG_DATA_HOME is an absolute path,
// otherwise $HOME/.local/share/parkloop; the current folder's "parkloop-data" when neither is known.
// Nothing is created here.
std::filesystem::path DefaultDataDir();

}  // namespace engine
