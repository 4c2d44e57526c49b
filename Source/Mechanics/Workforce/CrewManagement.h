#pragma once

namespace Build {

// The level's crews. A stand-in until the workforce is built: there are no
// crews to prepare.
class CrewManagement {
public:
    void PrepareCrews() {}
};

} // namespace Build
