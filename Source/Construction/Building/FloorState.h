#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build {
class CheckList;
}

namespace Build::BuildingConstruction {

// The construction state of one floor: its construction step, from 0
// "not_started" to 6 "exterior_finishings", and the check list the player
// meets before confirming the floor's design. A stand-in until floor states
// come: it keeps its floor and step (and saves both), has no needs or work
// counts (so no work and no need), and its check list holds only the rule
// trees of the sector types that the floor concerns.
class FloorState {
public:
    static constexpr int32_t ShellStep = 3;
    static constexpr const char* CheckListPrefix = "floorCheckList_";
    // The work state of a floor.
    enum WorkState : int32_t { WorkInProgress = 0, WorkFinished = 1, NoWork = 2 };
    // The kinds of need a floor counts per need state.
    enum NeedKind : int32_t { WorkerNeeds, VehicleNeeds, MaterialNeeds };

    explicit FloorState(int16_t floor = 0);
    ~FloorState();
    FloorState(const FloorState&) = delete;
    FloorState& operator=(const FloorState&) = delete;

    // A new check list replaces the old one; the result of its first Update.
    bool CreateCheckList();
    // Null until made.
    CheckList* GetCheckList() const { return m_checkList.get(); }

    int16_t GetFloor() const { return m_floor; }
    int32_t GetStep() const { return m_step; }
    void SetStep(int32_t step) { m_step = step; }
    int32_t GetWorkState() const { return NoWork; }
    // Step 0 gives the current step; "structure" at or above the ground floor
    // follows "not_started" (there is no foundation there); else step - 1.
    int32_t GetPreviousStep(int32_t step) const;
    // Of the current step, finished work over total work (0 without work); 1
    // for an earlier step, 0 for a later one.
    float GetStepProgress(int32_t step) const;
    // The highest need state whose count is not zero among the floor's needs of the kind; 0 when none.
    int32_t GetHighestNeedState(NeedKind kind) const {
        (void)kind;
        return 0;
    }

    // "FloorState", floor, step, "EndFloorState".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    int16_t m_floor;
    int32_t m_step = 0;
    std::unique_ptr<CheckList> m_checkList;
};

} // namespace Build::BuildingConstruction
