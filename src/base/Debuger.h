#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

// The game's own debug log: writes to the engine's log only while EnableLog is on (off at start).
class Debuger {
public:
    static inline bool EnableLog = false;

    static void Log(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const engine::GameObject* context = nullptr);
    static void LogError(std::string_view message, const engine::GameObject* context = nullptr);
};
