#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "IReceiver.h"

namespace Tarnwick {
class BaseActor;
class Serializer;
namespace Graphics {
class Mesh;
}
} // namespace Tarnwick

namespace Build {

class Vehicle;
class Worker;

// The marks under the workers and vehicles of the selected crew, so that the
// crew can be followed on the site: a small mark under a worker, a big one
// under a vehicle. The marked actors are saved with a game and marked again
// once the save is read.
class SelectionMark : public Tarnwick::IReceiver {
public:
    static constexpr float Priority = 10000.0f;
    static constexpr const char* SmallMesh = "SelectionMark.mesh";
    static constexpr const char* BigMesh = "SelectionMarkBig.mesh";

    // The actors of the workforce's workers and vehicles; the workforce sets
    // these. Unset, selections of workers and vehicles mark nothing.
    struct Services {
        std::function<Tarnwick::BaseActor*(Worker*)> actorOfWorker;
        std::function<Tarnwick::BaseActor*(Vehicle*)> actorOfVehicle;
        std::function<bool(Tarnwick::BaseActor*)> isVehicle;
        // The actor of a crew member of messages 63 and 64 (members without one: null).
        std::function<Tarnwick::BaseActor*(void*)> actorOfMember;
    };
    static Services& GetServices();

    SelectionMark();
    ~SelectionMark() override;
    SelectionMark(const SelectionMark&) = delete;
    SelectionMark& operator=(const SelectionMark&) = delete;

    bool IsInterestedIn(unsigned id) const override;
    float GetPriority(unsigned id) const override;
    void HandleMessage(const Tarnwick::Message& message) override;

    void AddMark(Tarnwick::BaseActor* actor, bool big);
    void RemoveMark(Tarnwick::BaseActor* actor);
    void RemoveAllMarks();
    bool IsMarked(Tarnwick::BaseActor* actor) const;
    bool IsSelectedCrew(int16_t crew) const { return crew == m_selectedCrew && !m_marks.empty(); }
    int16_t GetSelectedCrew() const { return m_selectedCrew; }

    struct Entry {
        Tarnwick::BaseActor* actor;
        Tarnwick::Graphics::Mesh* mark;
        bool big;
    };
    const std::vector<Entry>& GetMarks() const { return m_marks; }

    // Must be a game serializer: the actors are references.
    void Serialize(Tarnwick::Serializer& serializer);
    // After a load, with every reference resolved: the saved marks again.
    void RecreateMarks();

private:
    struct Pending {
        Tarnwick::BaseActor* actor;
        bool big;
    };

    std::vector<Entry> m_marks;
    std::vector<Pending> m_pending;
    int16_t m_selectedCrew = 0;
};

} // namespace Build
