#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build {

class GameSerializer;
class Worker;

// What a crew knows of its members, workers and vehicles alike: whether the
// member is free, where it stands and, for a machine, its engine kind and
// whether a driver is aboard.
class CrewMember {
public:
    virtual ~CrewMember() = default;

    // The worker this member is; null for a vehicle.
    virtual Worker* AsWorker() { return nullptr; }
    const Worker* AsWorker() const { return const_cast<CrewMember*>(this)->AsWorker(); }
    virtual bool IsAvailable() const = 0;
    virtual void SetAvailable(bool available) = 0;
    virtual Tarnwick::Vector3D<float> GetPosition() const = 0;
    // Engine kind of a machine (6: none).
    virtual int32_t GetEngineKind() const { return 6; }
    virtual bool HasDriver() const { return false; }
};

// A worker member by his record's names, after a byte that is 1 for none;
// read back at once from the hired workers. The form of the layabout places,
// the workers' assignments and, in older saves, the crews' members; a machine
// has no record and cannot be written so.
void SerializeCrewMemberRef(GameSerializer& serializer, CrewMember*& member);

} // namespace Build
