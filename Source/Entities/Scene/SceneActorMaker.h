#pragma once
#include "Entities/ActorExFactory.h"

namespace Build {

// The actor factory's classes, by row: the game installs one maker while it
// runs. Rows whose class is not built yet make nothing.
class SceneActorMaker : public ActorExFactory::IMaker {
public:
    Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string& mesh) override;
    bool HasMesh(const std::string& model, const std::string& mesh) const override;
    // The mesh file of the names: the model's own for an empty mesh name, ".mesh" added when missing.
    static std::string MeshFileOf(const std::string& model, const std::string& mesh);
};

} // namespace Build
