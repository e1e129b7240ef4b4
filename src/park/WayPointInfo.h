#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The role of a point of a path or of a single spot.
enum class eWayPointType : int32_t {
    BezierPoint = 0,       // every generated curve point
    Car_Idle = 1,          // a car parking spot
    Car_Drive = 2,         // a point of the drive loop
    Car_FindIdle = 3,      // authored only
    Customer_Queue = 4,    // end of the queue path
    Customer_Station = 5,  // the station point (authored only)
    Customer_Leave = 6,    // end of the leave path
    Garage_Idle = 7,       // a garage spot (authored only)
};

// One point of a path, or a single spot: copied and compared as a value.
struct WayPointInfo {
    eWayPointType wayPointType = eWayPointType::BezierPoint;
    bool bShift = false;        // a car heading here shows its gear-shift effect
    bool bAreaSpeedup = false;  // a speed-up area trigger of the drive loop
    float fSpeedRate = 1.0f;    // speed multiplier of a straight move to this point
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pos{0.0f};
    int32_t nIndex = 0;  // position in its path's point list

    bool operator==(const WayPointInfo&) const = default;
};
