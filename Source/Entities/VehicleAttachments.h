#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include "Tools/Vector.h"

namespace Build {

class Vehicle;

// The named points of the vehicles' actor models (their POSITION elements:
// where a driver gets in and out, sits, where a cargo rides) and their speed
// off the vehicle ways, read once per model name from
// "Models/Actors/<name>.xml" and kept for the whole run.
class VehicleAttachments {
public:
    using Point = Tarnwick::Vector3D<float>;
    // The names' table: the index is the point's key.
    enum Name : int { Delivery, Carried, Dumpster, Enter, EnterLookAt, Leave, LeaveLookAt, Driver, NameCount };
    static const char* const Names[NameCount];
    struct Attachment {
        bool invariant = false; // world coordinates
        bool local = false;     // turned with the vehicle
        Point position;
    };
    using Model = std::array<std::optional<Attachment>, NameCount>;

    static VehicleAttachments& GetInstance();

    // The model's points; a model without a file (or a name that is no plain
    // file name) has none. An unknown POSITION name throws Tarnwick::Error.
    const Model& Get(const std::string& modelName);
    bool HasAttachment(const Vehicle& vehicle, Name name);
    // The point in the world: an invariant one as it stands, a local one
    // turned with the vehicle's heading at the vehicle's height, any other
    // one offset from the vehicle; the vehicle's own position without it.
    Point GetAttachmentPosition(const Vehicle& vehicle, Name name);
    // A local point turned by the heading about the vertical, from +z.
    static Point Turn(const Point& offset, const Point& heading);
    // The factor of its speed off the site's vehicle ways (its model's
    // ENTITY offroad_speed_ratio; 1 without one).
    float GetOffroadSpeedRatio(const std::string& modelName);
    void Clear() {
        m_models.clear();
        m_offroadRatios.clear();
    }

private:
    VehicleAttachments() = default;
    std::map<std::string, Model> m_models;
    std::map<std::string, float> m_offroadRatios;
};

} // namespace Build
