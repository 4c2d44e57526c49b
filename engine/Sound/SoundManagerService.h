#pragma once
#include "ISoundService.h"

namespace Tarnwick::Sound {

// The actors' sounds on the sound manager. Plays wait for the manager to
// exist; a sound that cannot play is logged and plays nothing.
class SoundManagerService : public ISoundService {
public:
    unsigned LoadSound(const std::string& name, int kind) override;
    int PlaySound3D(unsigned id, const Graphics::Point3& position, const Graphics::Point3& velocity,
                    int group) override;
    void SetSound3D(int handle, const Graphics::Point3& position, const Graphics::Point3& velocity) override;
    void StopSound(int handle) override;
};

} // namespace Tarnwick::Sound
