#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
}

// The park on screen as the screens reach it: its id, the manual speed-ups, the breakdown and the
// robber, and where its places appear on screen. The world controller installs the shown park;
// tests install their own.
class ScreenPark {
public:
    virtual ~ScreenPark() = default;

    // The park on screen; nullptr while none is loaded.
    static ScreenPark* Current();
    // An empty pointer: no park on screen.
    static void SetCurrent(std::shared_ptr<ScreenPark> park);

    virtual int32_t ParkID() const = 0;
    virtual void DoManualCustomerSpeedUp(bool bSpeedUp) = 0;
    virtual void DoManualCarSpeedUp(bool bSpeedUp) = 0;
    virtual bool IsInBrokenState() const = 0;
    // The breakdown on now is the player's first (its repair is free).
    virtual bool IsFirstBroken() const = 0;
    // Breaks the road, or repairs it and schedules the next robber.
    virtual void EnterBrokenState(bool bBroken) = 0;
    virtual bool IsRobberActive() const = 0;
    virtual void OnClickRobber() = 0;
    // Lets the next queued passenger into the station (after the station grew).
    virtual void EnterStationCustomer() = 0;

    // Viewport points (0..1 across the screen, from the lower-left) through the park camera; none
    // when the park has no camera or the place is missing.
    virtual std::optional<glm::vec2> ViewportPosOf(const engine::GameObject& worldObject) const = 0;
    virtual std::optional<glm::vec2> StationViewportPos() const = 0;
    virtual std::optional<glm::vec2> ShedViewportPos() const = 0;
    virtual std::optional<glm::vec2> RobberViewportPos() const = 0;
};
