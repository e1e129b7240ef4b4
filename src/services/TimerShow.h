#pragma once
#include "engine/core/Component.h"

// Makes a UI element appear fTimer seconds after it is shown: each time it becomes active it hides
// itself, then comes back scaled up from 0 to 1 over 0.2 s. Showing it again while it waits does not
// restart the wait.
class TimerShow : public engine::Component {
public:
    static constexpr float kScaleUpSeconds = 0.2f;

    float fTimer = 2.0f;
    bool bIsInTimer = false;

protected:
    void OnEnable() override;

private:
    void Appear();
};
