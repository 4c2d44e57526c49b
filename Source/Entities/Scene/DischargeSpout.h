#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <boost/signals2/connection.hpp>
#include "Entities/IDischargeSpout.h"
#include "Entities/Scene/ActorEx.h"

namespace Tarnwick::Graphics {
class Mesh;
}

namespace Build {

// The discharge spout: a chute down the building's side that brings waste to
// the ground. The actor stands at its top floor; below it one copy of its mesh
// per floor (its segments, owned) reaches down to the ground floor. Its
// vertical handler brain moves nothing: a move only changes the brain's state.
class DischargeSpout : public ActorEx, public IDischargeSpout {
public:
    static constexpr const char* TypeName = "ActorDischargeSpout";
    static constexpr const char* DefaultMesh = "DischargeSpout";
    // The move element's state for the brain.
    static constexpr uint32_t BrainStateProperty = 1;

    DischargeSpout(const std::string& model, const std::string& mesh);
    ~DischargeSpout() override;

    int16_t GetTopFloor() const override { return m_topFloor; }
    void SetTopFloor(int16_t floor) override { m_topFloor = floor; }
    // Adds or removes segments so that the spout reaches from the ground
    // floor to its top floor; answers the pieces (segments and the actor).
    int UpdateSegments() override;
    const std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>>& GetSegments() const { return m_segments; }

    // ---- the game actor's operations
    int32_t GetFloorLayer() const override;
    // Under floor top - 1, one floor height above its node.
    void PlaceAt(const Point3& point) override { Place(point); }
    void SetPosition(const Point3& point) override { Place(point); }
    // The node's own position, with no feet offset.
    Point3 GetPosition() override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;
    // The top floor (from its version on), the game actor, "DischargeSpout"
    // with a reserved value, "EndDischargeSpout"; a load rebuilds the
    // segments once every object exists.
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    void Place(const Point3& point);
    void AddSegment();
    void RemoveLastSegment();
    std::string SegmentMesh() const;

    std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>> m_segments;
    int16_t m_topFloor = 0;
    boost::signals2::scoped_connection m_postLoad;
};

} // namespace Build
