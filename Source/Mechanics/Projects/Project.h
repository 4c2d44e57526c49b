#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/BalanceResult.h"
#include "Mechanics/Projects/TutorialHandler.h"
#include "Mechanics/Projects/UnlockTypeInfo.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ISectorInfo;
class QualityBalance;
class SectorConnexion;
class TextTree;

// One building contract, from its project file: texts, music, place on the
// city map, money and time allowed, expected quality, the sector types of its
// SECTOR elements in file order (then the entries added while it runs), the
// CONNECTION elements between them, unlock dates and the optional tutorial.
// Connexions point back at their project, so a project never moves.
class Project {
public:
    using AttributeMap = Tarnwick::Zobrel::AttributeMap;
    using SectorInfoList = std::vector<std::unique_ptr<ISectorInfo>>;
    using ConnexionList = std::vector<std::unique_ptr<SectorConnexion>>;

    static constexpr int KeyFactorCount = 9;
    // The index of the ecology key factor when the file gives none ("durability").
    static constexpr int32_t DefaultEcologyKeyFactor = 3;
    static constexpr float FreeBudget = 1e9f;
    static constexpr float FreeTime = 30000.0f;
    // The text of a new alias's name.
    static constexpr const char* AliasText = "_419";
    // The words of QUALITY's ecology_variable, by key factor; ended by "end".
    static const char* const EcologyNames[];

    explicit Project(const std::string& name = std::string());
    // A PROJECT element: name, texts, cinematic, music and floor_max.
    explicit Project(const AttributeMap& attributes);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
    ~Project();

    // The elements that complete the project after its PROJECT.
    void ReadProjectInfo(const AttributeMap& attributes);
    void ReadBudget(const AttributeMap& attributes);
    void ReadTime(const AttributeMap& attributes);
    void ReadFoundation(const AttributeMap& attributes);
    void ReadQuality(const AttributeMap& attributes);
    void ReadUnlockTypeInfo(const AttributeMap& attributes);
    void ReadUnlockInfo(const AttributeMap& attributes);
    // The companion tutorial file: the project file's name with the first
    // letter of its file name replaced by "T". When it exists the project is
    // a tutorial and its TUTORIAL element is read.
    void ReadCompanionFile(const std::string& projectFile);
    static std::string CompanionFileName(const std::string& projectFile);

    // The sector elements of a project file, one call each. SECTOR appends a
    // pending definition; SURFACE, THICKNESS and FACTORS apply to the last one
    // (a ZobrelError without one). After the first pass CreateSectorInfos makes
    // one type per pending definition; CONNECTION belongs to the second pass.
    void ReadSectorElement(const AttributeMap& attributes);
    void ReadSurfaceElement(const AttributeMap& attributes);
    void ReadThicknessElement(const AttributeMap& attributes);
    void ReadFactorsElement(const AttributeMap& attributes);
    void CreateSectorInfos();
    void ReadConnectionElement(const AttributeMap& attributes);
    // Both passes over one file, for its sector types alone.
    void ReadSectorTypes(const std::string& fileName);

    // The localised display name (the name when there is no text id), and description.
    std::string GetName() const;
    std::string GetDescription() const;
    // In a free game, 1e9 and 30000.
    float GetBudget() const;
    float GetTime() const;
    bool HasSingleEstate() const;
    // The chosen estate, else the first one listed; -1 for a project that lists none.
    int32_t GetEstate() const;
    int32_t GetTopFloor() const;
    bool IsLockedByDefault(const std::string& type) const;
    bool GetUnlockDate(const std::string& type, int32_t id, uint32_t& date) const;
    // A project without music gets one track drawn from the others'.
    void AssignRandomMusic(const std::vector<std::string>& tracks);

    const SectorInfoList& GetSectorInfos() const { return m_sectorInfos; }
    ISectorInfo& AddSectorInfo(std::unique_ptr<ISectorInfo> type);
    // The first type of that name; NoSectorInfoWithThisName when none.
    ISectorInfo& GetSectorInfo(const std::string& name) const;
    ISectorInfo* FindSectorInfo(const std::string& name) const;
    // The type's place in the list; 0 when it is not there.
    int32_t GetSectorInfoIndex(const ISectorInfo& type) const;
    bool HoldsSectorInfo(const ISectorInfo& type) const;
    // A plain Error for an index outside the list.
    ISectorInfo& GetSectorInfoForIndex(int32_t index) const;
    // Adds the amount to the type's total and to its count on the floor.
    void ChangeSectorCount(ISectorInfo& type, int16_t floor, int16_t amount);
    // A player's room type: an alias of the named type's own type, under a
    // name of its own, appended to the list.
    ISectorInfo& CreateAliasSectorInfo(const ISectorInfo& type, const std::string& name);
    // Takes the entry out of the list and hands it over; null when the project
    // does not hold it.
    std::unique_ptr<ISectorInfo> RemoveSectorInfo(const ISectorInfo& type);
    // At a level's start: the aliases go, the types' counters start at 0.
    void ResetSectorInfos();

    const ConnexionList& GetConnexions() const { return m_connexions; }
    void GetConnexions(const ISectorInfo& type, std::list<const SectorConnexion*>& out) const;
    // The connexions linking the two types; one without a second type links any.
    void GetConnexionsBetween(const ISectorInfo& a, const ISectorInfo& b, std::list<const SectorConnexion*>& out) const;

    // The sector types, their counters and aliases, and the chosen estate
    // (from version 89). Streams of version 51 and lower are read in their
    // older layout. A count, an index or an alias target that the project
    // cannot hold makes the stream invalid.
    void Serialize(Tarnwick::Serializer& serializer);

    // The balance of the building against the expectations, into the tree:
    // per quality the stars of each sector type and of the building against
    // the stars required (the score row of the quality balance); with
    // budgetAndDelay also the money and the working days left and the total.
    // The quality balance is made from the project's types and the building
    // manager's sectors, unless one is given. ProjetError for stars outside 0 to 5.
    BalanceResult BuildBalanceTree(TextTree& tree, int row, bool budgetAndDelay) const;
    BalanceResult BuildBalanceTree(TextTree& tree, int row, bool budgetAndDelay, QualityBalance& balance) const;
    // The planned, executed and expected stars of the three qualities.
    void BuildQualityDetailTree(TextTree& tree) const;
    void BuildQualityDetailTree(TextTree& tree, QualityBalance& balance) const;

    const std::string& GetKey() const { return m_name; }
    const std::string& GetTextId() const { return m_textId; }
    const std::string& GetCinematic() const { return m_cinematic; }
    const std::vector<std::string>& GetMusic() const { return m_music; }
    bool IsCampaign() const { return m_campaign; }
    int32_t GetPosition() const { return m_position; }
    // The campaign position of a campaign project, 0 for the others: the
    // first campaign project (1) tells the tutorial of its steps.
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const std::vector<int32_t>& GetEstates() const { return m_estates; }
    int32_t GetChosenEstate() const { return m_chosenEstate; }
    void SetChosenEstate(int32_t estate) { m_chosenEstate = estate; }
    const std::pair<int32_t, int32_t>& GetRange() const { return m_range; }
    bool HasTutorial() const { return m_hasTutorial; }
    const Tutorial::Handler& GetTutorial() const { return m_tutorial; }
    Tutorial::Handler& GetTutorial() { return m_tutorial; }
    float GetBudgetAmount() const { return m_budgetAmount; }
    bool IsBudgetEnforced() const { return m_budgetEnforced; }
    float GetTimeAmount() const { return m_timeAmount; }
    bool IsTimeEnforced() const { return m_timeEnforced; }
    const std::array<int32_t, KeyFactorCount>& GetExpectedQuality() const { return m_expectedQuality; }
    int32_t GetEcologyKeyFactor() const { return m_ecologyKeyFactor; }
    void SetEcologyKeyFactor(int32_t keyFactor) { m_ecologyKeyFactor = keyFactor; }
    int16_t GetFoundationMinimumSize() const { return m_foundationMinimumSize; }
    int16_t GetFoundationMaximumSize() const { return m_foundationMaximumSize; }
    int16_t GetFoundationMinimumThickness() const { return m_foundationMinimumThickness; }
    int16_t GetFloorMaximum() const { return m_floorMaximum; }

private:
    SectorDefinition& LastDefinition(const char* element);
    void SerializeOlderLayout(Tarnwick::Serializer& serializer);
    void RemoveAliases();

    std::map<std::string, UnlockTypeInfo> m_unlockTypes;
    std::string m_unlockTypeBeingRead;
    std::string m_name;
    std::string m_textId;
    std::string m_descriptionId;
    std::string m_cinematic;
    std::vector<std::string> m_music;
    bool m_campaign = false;
    int32_t m_kind = 0;
    std::vector<int32_t> m_estates;
    int32_t m_position = 0;
    int32_t m_chosenEstate = -1;
    std::pair<int32_t, int32_t> m_range{0, 0};
    Tutorial::Handler m_tutorial;
    bool m_hasTutorial = false;
    float m_budgetAmount = 0;
    bool m_budgetEnforced = false;
    float m_timeAmount = 0;
    bool m_timeEnforced = false;
    std::array<int32_t, KeyFactorCount> m_expectedQuality{};
    int32_t m_ecologyKeyFactor = DefaultEcologyKeyFactor;
    int16_t m_foundationMinimumSize = 9;
    int16_t m_foundationMaximumSize = 0;
    int16_t m_foundationMinimumThickness = 2;
    int16_t m_floorMaximum = 20;
    std::vector<SectorDefinition> m_pendingDefinitions;
    SectorInfoList m_sectorInfos;
    ConnexionList m_connexions;
};

} // namespace Build
