#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

// The garage as the garage screen reaches it: whether a delivery is under way, the camera that
// looks at it, and the way back to the park. The world controller's garage by default; tests install their
// own.
class ScreenGarage {
public:
    virtual ~ScreenGarage() = default;

    // The garage of the world controller (or the installed one); nullptr when there is neither.
    static ScreenGarage* Current();
    // An empty pointer: the world controller's again.
    static void SetCurrent(std::shared_ptr<ScreenGarage> garage);

    // True while the helicopter delivers a car.
    virtual bool IsPlayingAnim() const = 0;
    // Shows the park that the garage hid again, as it was.
    virtual void BackToPark() = 0;
    // The main camera, which looks at the garage; none without one.
    virtual std::optional<glm::vec3> CameraPosition() const = 0;
    virtual void SetCameraPosition(const glm::vec3& position) = 0;
};
