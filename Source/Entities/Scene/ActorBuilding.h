#pragma once
#include <boost/signals2/connection.hpp>
#include "Construction/Scene/RoomLayer.h"
#include "Entities/Scene/ActorEx.h"

namespace Build {

// A building-site object that is an actor (a crew symbol): a game actor on
// the floors' actor layer. The level's actor list keeps no mesh name: a
// loaded crew symbol takes its crew's mesh once the crews are read.
class ActorBuilding : public ActorEx {
public:
    static constexpr const char* TypeName = "ActorBuilding";

    ActorBuilding(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

    int32_t GetFloorLayer() const override { return RoomLayer::Actor; }
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    boost::signals2::scoped_connection m_postLoadMesh;
};

} // namespace Build
