#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/KeyFactor.h"
#include "Construction/Rules/FloorSelection.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/SheathingType.h"
#include "IReceiver.h"
#include "Tools/Error.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class IArchitectServices;
class ISectorInfo;
class Job;
class Schema;
class Sector;
class ExcavationArea;
class SectorJobMessage;
struct ConnectionInfo;

// The construction-rule base of a level: it reads the three construction files,
// owns the rules, the choice sets, the sheathing types and the key factors they
// define, answers look-ups by name, makes the jobs that sectors, the excavation
// and external linkings ask for and hands them to the task master, completes
// the sub-tasks done, keeps which schemas finished on which floor and the finish
// rules of each floor, derives sector types from others, relays the interface's
// mode requests and saves all of it. It hears every message, before the
// default-priority receivers.
class Architect : public Tarnwick::IReceiver {
public:
    // A rule, schema, task or sub-task that the files do not define. Not logged.
    class UnknownMetaJobParameters : public Tarnwick::Error {
    public:
        UnknownMetaJobParameters(const std::string& detail, const char* sourceFile, unsigned line,
                                 const char* compileStamp);
    };

    static constexpr const char* FinishingsMaterialsFile = "Configuration/Construction/FinishingsMaterials.xml";
    static constexpr const char* RulesAndChoicesFile = "Configuration/Construction/RulesAndChoices.xml";
    static constexpr const char* KeyFactorsFile = "Configuration/Construction/KeyFactors.xml";
    static constexpr int16_t DefaultWindowSize = 2;

    // The construction files, read in this order; an empty name is not read.
    struct Files {
        std::string finishingsMaterials = FinishingsMaterialsFile;
        std::string rulesAndChoices = RulesAndChoicesFile;
        std::string keyFactors = KeyFactorsFile;
        static Files None() { return {"", "", ""}; }
    };

    using RuleList = std::list<MetaJob>; // positions are saved; elements never move
    using BlockPosition = Tarnwick::Vector3D<int16_t>;
    using SheathingMaterials = std::array<std::string, 4>; // by SheathingKind

    // Reads the files, then subscribes. A file that fails to read leaves through the
    // XML reader's error and no architect is made.
    explicit Architect(IArchitectServices& services);
    Architect(IArchitectServices& services, const Files& files);
    ~Architect() override;
    Architect(const Architect&) = delete;
    Architect& operator=(const Architect&) = delete;

    // Rules, by name, in order; UnknownMetaJobParameters when absent.
    MetaJob& GetMetaJob(const std::string& name);
    const MetaJob& GetMetaJob(const std::string& name) const;
    MetaSchema& GetMetaSchema(MetaJob& rule, const std::string& name);
    MetaTask& GetMetaTask(MetaSchema& schema, const std::string& name);
    MetaSubTask& GetMetaSubTask(MetaTask& task, const std::string& name);
    // The first ballast rule, else the first rule.
    const MetaJob& GetBallastRule() const;
    // The position of the rule of that name; 0 also when there is none.
    int32_t GetMetaJobIndex(const MetaJob& rule) const;
    MetaJob& GetMetaJobAt(int32_t position);

    const SheathingType& GetSheathingType(const std::string& name) const;

    ChoiceSet& GetChoiceSet(int32_t set);
    const ChoiceSet& GetChoiceSet(int32_t set) const;
    // The name must be registered (ValueNotFoundError).
    ChoiceSet& GetChoiceSetByName(const std::string& name);
    ChoiceSet& GetChoiceSetForSectorInfo(const ISectorInfo& type);
    bool HasChoiceSet(const std::string& name) const;
    // The base followed by the smallest number 0, 1, 2, ... that names no set yet.
    std::string MakeUniqueSetName(const std::string& base) const;

    // The schema's name as done on its job's floor.
    void RecordSchemaDone(const Schema& schema);
    void RecordSchemaDone(int16_t floor, int32_t schemaNameId);
    bool IsDoneOnFloor(int16_t floor, int32_t schemaNameId) const;

    // ---- job making: each job builds its schemas and goes to the task master.
    // A rule name without a rule fails with UnknownMetaJobParameters before its job is made.
    // The request's sectors, or, when it has none, its zones; the rule is named
    // by the request followed by the suffix.
    void MakeSectorJobs(const SectorJobMessage& request, const std::string& suffix);
    void MakeSectorJob(const SectorJobMessage& request, const std::list<std::shared_ptr<Sector>>& sectors,
                       const std::string& suffix);
    void MakeZoneJob(const SectorJobMessage& request, const std::list<Rectangle>& zones, const std::string& suffix);
    // The jobs of the floor's finish markers over the floor's sectors (all,
    // inside, scaffolded): a rule keeps the sectors whose type's rule names it
    // among its finish rules, a ballast rule keeps them all.
    void RemakeFinishJobs(int16_t floor, const std::list<std::shared_ptr<Sector>>& all,
                          const std::list<std::shared_ptr<Sector>>& inside,
                          const std::list<std::shared_ptr<Sector>>& scaffolded);
    // The trench, the pipe or wire and the ballast of each external linking, on the ground floor.
    void MakeLinkingJobs(const std::vector<ConnectionInfo>& linkings);
    // The stairs at the four corners of the excavation's pit, each with the
    // path finder's stairs from the pit's bottom to the ground; a corner
    // without a lego cell gets neither.
    void BuildExcavationStairs(const ExcavationArea& excavation, int16_t floorCount);
    void MakeJob(const std::string& ruleName, const Rectangle& rectangle, int16_t floor, int32_t orientation);

    float GetKeyFactorValue(int32_t keyFactor, const std::string& sectorTypeName) const;
    float GetKeyFactorProduct(const std::vector<int32_t>& keyFactors, const std::string& sectorTypeName) const;

    int16_t GetDefaultWindowSize() const { return DefaultWindowSize; }
    int32_t GetDoorSize(const std::string& sectorTypeName) const;
    int16_t GetWindowSize(int16_t floor) const;

    // A copy of the rule and of the choice set of `base` under the new name.
    ChoiceSet& DeriveSectorType(const std::string& base, const std::string& newName, bool playerMade);
    // A player's copy of a type, under a name of its own.
    ChoiceSet& DuplicateSectorType(ISectorInfo& type);
    void RemoveSectorType(ISectorInfo& type);

    bool MatchesFloorSelection(int16_t floor, const std::vector<int32_t>& codes) const;
    FloorLevels GetFloorLevels() const;

    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned) const override { return 1.0f; }
    bool IsInterestedIn(unsigned) const override { return true; }

    void Serialize(Tarnwick::Serializer& serializer);

    IArchitectServices& GetServices() const { return *m_services; }
    RuleList& GetRules() { return m_rules; }
    const RuleList& GetRules() const { return m_rules; }
    std::map<int32_t, ChoiceSet>& GetChoiceSets() { return m_choiceSets; }
    const std::map<int32_t, ChoiceSet>& GetChoiceSets() const { return m_choiceSets; }
    std::vector<SheathingType>& GetSheathingTypes() { return m_sheathingTypes; }
    std::map<int32_t, SheathingMaterials>& GetSheathingMaterials() { return m_sheathingMaterials; }
    const std::map<int32_t, SheathingMaterials>& GetSheathingMaterials() const { return m_sheathingMaterials; }
    std::map<int32_t, KeyFactor>& GetKeyFactors() { return m_keyFactors; }
    std::map<int16_t, std::list<std::string>>& GetFinishMarkers() { return m_finishMarkers; }
    std::map<std::string, std::map<BlockPosition, bool>>& GetPositionFlags() { return m_positionFlags; }

private:
    void HandleTaskMessage(const Tarnwick::Message& message);
    void HandleJobRequest(const Tarnwick::Message& message);
    // The job builds its schemas and goes to the task master.
    void HandOver(const std::shared_ptr<Job>& job);
    // The rule's finish names join the floor's finish markers, each once.
    void AddFinishMarkers(const MetaJob& rule, int16_t floor);
    void RelayModeMessage(const Tarnwick::Message& message);
    void SerializePlayerRules(Tarnwick::Serializer& serializer);

    IArchitectServices* m_services;
    std::vector<SheathingType> m_sheathingTypes;
    std::map<int32_t, ChoiceSet> m_choiceSets;
    std::map<int32_t, SheathingMaterials> m_sheathingMaterials;
    std::map<int16_t, std::vector<int32_t>> m_schemasDone;
    std::map<int32_t, KeyFactor> m_keyFactors;
    std::map<std::string, std::map<BlockPosition, bool>> m_positionFlags;
    RuleList m_rules;
    std::map<int16_t, std::list<std::string>> m_finishMarkers;
    bool m_subscribed = false;
};

} // namespace Build
