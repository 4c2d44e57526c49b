/*
 * Reads the named points and the off-road speed ratio out of an actor model's XML and turns a
 * point into a world position for a vehicle. The first request for a model parses its file through
 * two element handlers that fill one shared reading. The result then goes into two maps under the
 * model's name, and later requests are answered from there until Clear empties both.
 */
#include "Entities/VehicleAttachments.h"
#include <cmath>
#include <cstdlib>
#include "Core/ParseVector3.h"
#include "Entities/Vehicle.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Build {

// Must keep the order of the enum Name, since a match's index here is its slot in the Model.
const char* const VehicleAttachments::Names[NameCount] = {"delivery", "carried",  "dumpster",     "enter",
                                                          "enter_lookat", "leave", "leave_lookat", "driver"};

namespace {

bool IsYes(const std::string& text) { return text == "yes" || text == "true"; }

struct Reading {
    VehicleAttachments::Model model;
    float offroadRatio = 1.0f;
};

Tarnwick::ZobrelItem* OnEntity(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                               Tarnwick::Zobrel::AttributeMap& attributes) {
    auto ratio = attributes.find("offroad_speed_ratio");
    // A missing or empty ratio leaves the default of 1; text that is no number gives 0.
    if (ratio != attributes.end() && !ratio->second.empty())
        reader->GetOwner<Reading>()->offroadRatio = std::strtof(ratio->second.c_str(), nullptr);
    return nullptr;
}

Tarnwick::ZobrelItem* OnPosition(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                 Tarnwick::Zobrel::AttributeMap& attributes) {
    auto& model = reader->GetOwner<Reading>()->model;
    // A missing attribute reads as an empty string: no name ends in the throw below, and a missing
    // flag counts as no.
    const std::string& name = attributes["name"];
    for (int index = 0; index < VehicleAttachments::NameCount; ++index) {
        if (name != VehicleAttachments::Names[index]) continue;
        VehicleAttachments::Attachment point;
        point.invariant = IsYes(attributes["invariant_coords"]);
        point.local = IsYes(attributes["local_coords"]);
        point.position = ParseVector3(attributes["position"]);
        // A name given twice keeps the later element.
        model[size_t(index)] = point;
        return nullptr;
    }
    throw TARNWICK_ERROR(Tarnwick::Error, "The vehicle attachment \"" + name + "\" is not in the names' table");
}

} // namespace

VehicleAttachments& VehicleAttachments::GetInstance() {
    static VehicleAttachments attachments;
    return attachments;
}

const VehicleAttachments::Model& VehicleAttachments::Get(const std::string& modelName) {
    auto found = m_models.find(modelName);
    if (found != m_models.end()) return found->second;
    Reading reading;
    const std::string file = "Models/Actors/" + modelName + ".xml";
    // A model that fails either test is cached too, with no points and a ratio of 1, so its file
    // is not looked for again before Clear.
    if (Tarnwick::Stream::IsPlainFileName(modelName) && Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(file))) {
        Tarnwick::Zobrel reader(&reading);
        reader.RegisterHandler("POSITION").function = &OnPosition;
        reader.RegisterHandler("ENTITY").function = &OnEntity;
        reader.Read(file);
    }
    m_offroadRatios[modelName] = reading.offroadRatio;
    return m_models.emplace(modelName, reading.model).first->second;
}

float VehicleAttachments::GetOffroadSpeedRatio(const std::string& modelName) {
    // Has to come first: it fills the ratio map, where operator[] would otherwise add a 0 for a
    // new name.
    Get(modelName);
    return m_offroadRatios[modelName];
}

bool VehicleAttachments::HasAttachment(const Vehicle& vehicle, Name name) {
    return Get(vehicle.GetModelName())[size_t(name)].has_value();
}

VehicleAttachments::Point VehicleAttachments::Turn(const Point& offset, const Point& heading) {
    const float length = std::sqrt(heading.x * heading.x + heading.z * heading.z);
    if (length < 1e-6f) return offset;
    const float cosine = heading.z / length;
    // Nearly along the axis (either way) the point is not turned.
    if (std::fabs(cosine) >= 0.99f) return offset;
    // For a heading along +x the cosine is 0 and the angle 90 degrees, so c is 0 and s is 1: the
    // offset (0, 0, 2) becomes (2, 0, 0).
    const float angle = std::atan2(heading.x / length, cosine);
    const float c = std::cos(angle), s = std::sin(angle);
    return {offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c};
}

VehicleAttachments::Point VehicleAttachments::GetAttachmentPosition(const Vehicle& vehicle, Name name) {
    // Vehicle has two GetPosition overloads; without the const the one that returns a Point3 is
    // chosen.
    auto& actor = const_cast<Vehicle&>(vehicle);
    const Tarnwick::Graphics::Point3 at = actor.GetPosition();
    const Point origin(at.x, at.y, at.z);
    const std::optional<Attachment>& point = Get(vehicle.GetModelName())[size_t(name)];
    if (!point) return origin;
    // Tested before local, so a point with both flags is taken as world coordinates.
    if (point->invariant) return point->position;
    if (point->local) {
        const Tarnwick::Graphics::Point3 h = actor.GetHeading();
        const Point turned = Turn(point->position, Point(h.x, h.y, h.z));
        // The point's own y is dropped here, while the plain offset below adds it.
        return {origin.x + turned.x, origin.y, origin.z + turned.z};
    }
    return {origin.x + point->position.x, origin.y + point->position.y, origin.z + point->position.z};
}

} // namespace Build
