#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

// Names of the countdowns kept by TimerMgr; at most one timer per name.
enum class eTimerName : int32_t {
    None = 0,             // the name of a cleared timer
    Station_Manager = 1,  // remaining time of the manager mode
    Station_ExMode = 2,   // remaining time of the ex mode
    AdTask_Backup = 3,    // fallback delay of the advertisement-task screen
};

// One named countdown. It stops counting (IsPause) once it has ended; a cleared timer has the name
// None, no callbacks and no time left.
class Timer {
public:
    using ArgsCallback = std::function<void(const std::vector<std::any>&)>;

    std::function<void()> Handler;
    ArgsCallback ArgsHandler;
    float DelayTime = 0.0f;
    std::vector<std::any> Args;
    float CurrentTime = 0.0f;
    eTimerName TimerName = eTimerName::None;
    bool IsPause = false;

    Timer() = default;
    Timer(eTimerName name, float time, std::function<void()> handler);
    Timer(eTimerName name, float time, ArgsCallback argsHandler, std::vector<std::any> args);
    ~Timer() { Dispose(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Calls Handler, then ArgsHandler with Args (each only when set).
    void Notify();
    void CleanUp();
    void Dispose() { CleanUp(); }
};
