#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include "IReceiver.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/LayaboutPlacer.h"
#include "Tools/Error.h"

namespace Build {

class CrewMember;
class GameSerializer;
class SubTask;
class Tile;
class WorkerInfo;
class WorkFacility;
struct SubTaskDemand;

// The level's crews: it makes and deletes them, puts workers and machines in
// them, keeps the selected crew, turns the player's rally and crew orders into
// crew changes, places idle members around their rally points, saves all of it
// and chooses the crew that is to do each offered sub-task.
class CrewManagement : public Tarnwick::IReceiver {
public:
    static constexpr const char* IconFileName = "Data/Configuration/CrewIcon.xml";
    static constexpr float Priority = 10.0f;

    class UnknownCrew : public Tarnwick::Error {
    public:
        UnknownCrew();
    };
    // No crew can take a sub-task: why (no crew has the profession, none has a
    // free worker, none can take it) and what is missing.
    struct UnManageableTask {
        bool first = false, second = false, third = false;
        int32_t profession = 19;
        int32_t engine = 6;
    };

    // Reads the crew icons (a missing file: none) and subscribes.
    explicit CrewManagement(const std::string& iconFile = IconFileName);
    ~CrewManagement() override;
    CrewManagement(const CrewManagement&) = delete;
    CrewManagement& operator=(const CrewManagement&) = delete;

    // Look-ups; each throws UnknownCrew when nothing matches.
    Crew& GetCrew(uint8_t id) const;
    Crew& GetCrewOfMember(const CrewMember* member) const;
    Crew* FindCrew(uint8_t id) const;
    Crew* FindCrewOfMember(const CrewMember* member) const;
    // The first crew that rallies at the work facility; GetCrewOfFacility throws UnknownCrew when none does.
    Crew& GetCrewOfFacility(const std::shared_ptr<WorkFacility>& facility) const;
    Crew* FindCrewOfFacility(const std::shared_ptr<WorkFacility>& facility) const;
    // The crew whose symbol the actor is; null when none.
    Crew* FindCrewOfSymbol(const Tarnwick::BaseActor* symbol) const;
    // The crew that owns the tool, or null.
    Crew* FindCrewOfTool(const Tarnwick::BaseActor* tool) const;
    Crew* GetCrewAt(size_t position) const;
    // The crew's place in the list (as GetCrewAt counts); -1 when there is none.
    int GetCrewPosition(uint8_t id) const;
    uint8_t GetCrewCount() const { return uint8_t(m_crews.size()); }
    size_t GetFreeIconCount() const { return m_freeIcons.size(); }
    const std::list<std::string>& GetFreeIcons() const { return m_freeIcons; }
    bool IsCrewMember(const CrewMember* member) const { return FindCrewOfMember(member) != nullptr; }
    int CountCrewsRalliedAt(int32_t mode, int16_t floor) const;
    uint8_t GetSelectedCrew() const { return m_selected; }
    static int GetIconNumber(const std::string& iconName);
    // The text "_435" with the number in the place of its "%s".
    static std::string MakeCrewName(int number);
    const LayaboutPlacer& GetPlacer() const { return m_placer; }

    Crew& CreateCrew(uint8_t id, const std::string& name);
    // New games: crews 0 to 4, crews 1 to 4 sent to the corners around the site's middle.
    void CreateInitialCrews();
    // Members go to crew 0; crew 0 itself, or any crew while crew 0 is missing,
    // is refused (UnknownCrew) before anything changes.
    void DeleteCrew(uint8_t id);
    // An unknown crew changes nothing.
    void AssignToCrew(CrewMember* member, uint8_t id);
    void RemoveFromCrews(CrewMember* member);
    void SetChief(uint8_t id, WorkerInfo& record);
    void SelectCrew(bool select, uint8_t id, void* window);
    // The crew's rally point there, in the mode the place gives.
    void SetRallyPoint(uint8_t id, const Crew::Point& point);
    void ClearRallyPoint(uint8_t id);
    // A work facility's cell is mode 1 (and the facility is given back), any
    // other facility's and the flat ground off the pit, its slopes and the
    // linkings mode 2, anything else (the building) mode 0.
    static int32_t GetRallyModeAt(const GridPosition& block, std::shared_ptr<WorkFacility>* facility = nullptr);
    void SetCurrentTaskOfMember(const CrewMember* member, const std::shared_ptr<JobElement>& task);
    void AddBonusToCrew(int32_t bonus, uint8_t id);
    void RemoveBonusFromCrew(int32_t bonus, uint8_t id);
    void SetAdvisorCoefficient(int slot, float value);
    void SetSalaryLevel(int32_t level);

    // The crew that is to do the work, or UnManageableTask.
    Crew& FindCrewForSubTask(const SubTask& subTask);
    Crew& FindCrewFor(const SubTaskDemand& demand);

    // "CrewManagement" ... "CrewManagement".
    void Serialize(GameSerializer& serializer);
    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned id) const override;

private:
    void RemoveFromCrew(CrewMember* member, Crew& crew);
    // The symbols standing inside the dug tile on that floor go down with the ground.
    void LowerSymbolsOnDugGround(const Tile& dug, int16_t floor);
    void ReadIcons(const std::string& file);

    uint8_t m_spare = 0;
    std::list<std::unique_ptr<Crew>> m_crews;
    std::list<std::string> m_freeIcons;
    std::list<std::string> m_icons; // as the file gives them
    LayaboutPlacer m_placer;
    uint8_t m_selected = 0;
};

} // namespace Build
