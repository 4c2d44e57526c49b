/*
 * Passes the actors' sound calls on to the sound manager, turning engine points into Ogre vectors
 * on the way. Loading creates the manager when there is none; playing, moving and stopping only
 * look for an existing one, so until then they do nothing and a play returns -1.
 */
#include "Sound/SoundManagerService.h"
#include "Sound/SoundManager.h"
#include "Tools/Error.h"

namespace Tarnwick::Sound {

namespace {
Ogre::Vector3 ToOgre(const Graphics::Point3& p) { return Ogre::Vector3(p.x, p.y, p.z); }
} // namespace

// An exception from loading reaches the caller; the two 3D calls below log an Error instead and
// carry on.
unsigned SoundManagerService::LoadSound(const std::string& name, int kind) {
    return SoundManager::GetInstance().LoadSound(name, kind);
}

int SoundManagerService::PlaySound3D(unsigned id, const Graphics::Point3& position, const Graphics::Point3& velocity,
                                     int group) {
    SoundManager* manager = SoundManager::GetExisting();
    if (!manager) return -1;
    try {
        return manager->PlaySound3D(id, ToOgre(position), ToOgre(velocity), group);
    } catch (const Error& e) {
        LogException(e);
        return -1;
    }
}

void SoundManagerService::SetSound3D(int handle, const Graphics::Point3& position, const Graphics::Point3& velocity) {
    SoundManager* manager = SoundManager::GetExisting();
    if (!manager) return;
    try {
        manager->Set3DAttributes(handle, ToOgre(position), ToOgre(velocity));
    } catch (const Error& e) {
        LogException(e);
    }
}

void SoundManagerService::StopSound(int handle) {
    if (SoundManager* manager = SoundManager::GetExisting()) manager->StopSound(handle);
}

} // namespace Tarnwick::Sound
