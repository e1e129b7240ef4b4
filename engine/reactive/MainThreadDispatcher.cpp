#include "engine/reactive/MainThreadDispatcher.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() = default;
MainThreadDispatcher::~MainThreadDispatcher() = default;
void MainThreadDispatcher::Post(std::function<void()> work) { work(); }
void MainThreadDispatcher::Drain() {}

}  // namespace engine
