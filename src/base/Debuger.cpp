/*
 * Passes the game's log calls on to the engine's log behind a single switch; the three public
 * methods differ only in the level they give to Write.
 */
#include "base/Debuger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

void Write(engine::LogLevel level, std::string_view message, const engine::GameObject* context) {
    if (!Debuger::EnableLog)
        return;
    if (context == nullptr) {
        engine::Log::Write(level, message);
        return;
    }
    // The object's name follows the message in brackets: "Loaded" with an object named Road is
    // logged as "Loaded (Road)".
    engine::Log::Write(level, std::string(message) + " (" + context->name() + ")");
}

}  // namespace

void Debuger::Log(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Info, message, context);
}
void Debuger::LogWarning(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Warning, message, context);
}
void Debuger::LogError(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Error, message, context);
}
