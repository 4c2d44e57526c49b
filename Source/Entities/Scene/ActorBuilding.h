#pragma once
#include "Construction/Scene/RoomLayer.h"
#include "Entities/Scene/ActorEx.h"

namespace Build {

// A building-site object that is an actor (a crew symbol): a game actor on
// the floors' actor layer.
class ActorBuilding : public ActorEx {
public:
    static constexpr const char* TypeName = "ActorBuilding";

    ActorBuilding(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

    int32_t GetFloorLayer() const override { return RoomLayer::Actor; }
};

} // namespace Build
