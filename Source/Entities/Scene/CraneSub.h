#pragma once
#include <string>
#include "Entities/Scene/ActorEx.h"

namespace Build {

// One element of a tower crane's part: a plain game actor with the part's
// model (mesh, bones, unfold and fold animations). It hangs under the ground
// floor's node whatever its height; the crane moves, shows and animates it.
class CraneSub : public ActorEx {
public:
    static constexpr const char* TypeName = "CraneSub";

    CraneSub(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

    // An element off every node goes under the ground floor's, frozen there.
    bool UpdateFrame() override;
};

} // namespace Build
