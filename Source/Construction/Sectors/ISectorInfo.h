#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Text/UnicodeString.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CheckListItem;
class ChoiceSet;
class SectorDefinition;
class SectorInfo;
class SectorTypeCheck;
struct SectorCounts;

// A sector type of the project: a SectorInfo, or an entry of the project that
// stands for one under a name and text of its own. Sectors, connexions and
// saves refer to types through this interface.
class ISectorInfo {
public:
    static constexpr int KeyFactorCount = 9;
    // What one option of the type's choice set gives the scores: its weight
    // per key factor and the scores of its selected value.
    struct ChoiceOption {
        std::array<float, KeyFactorCount> weights{};
        std::array<float, KeyFactorCount> scores{};
    };

    explicit ISectorInfo(const std::string& name) : m_name(name) {}
    ISectorInfo(const ISectorInfo&) = delete;
    ISectorInfo& operator=(const ISectorInfo&) = delete;
    virtual ~ISectorInfo() = default;

    virtual Tarnwick::UnicodeString GetText() const = 0;
    virtual const SectorDefinition& GetDefinition() const = 0;
    virtual const SectorCounts& GetCounts() const = 0;
    virtual SectorCounts& GetCounts() = 0;
    virtual bool IsAlias() const = 0;
    // The SectorInfo the entry stands for: itself for a SectorInfo.
    virtual const SectorInfo& GetTarget() const = 0;
    virtual SectorInfo& GetTarget() = 0;
    // The name, then (from version 58) the nine key-factor scores.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const std::string& GetName() const { return m_name; }
    // 0 for an index outside 0 to 8.
    float GetKeyFactorScore(int keyFactor) const;
    const std::array<float, KeyFactorCount>& GetKeyFactorScores() const { return m_scores; }
    // Saves of the project's older layout bring the scores of each type.
    void SetKeyFactorScores(const std::array<float, KeyFactorCount>& scores) { m_scores = scores; }
    // Each score is the weighted mean of the selected values' scores over the
    // options, 0 when the weights sum to 0; then message 93 tells of the change.
    void ComputeKeyFactorScores(const std::vector<ChoiceOption>& choiceSet);
    // The same over the options of the set, each with its current value.
    void ComputeKeyFactorScoresOf(const ChoiceSet& choiceSet);
    // The name of the type a player-made copy was made from: by default the
    // type an entry stands for, empty for a type of the project file.
    virtual std::string GetBaseTypeName() const;
    // The same sector type, an entry and the type it stands for being one.
    bool IsSameType(const ISectorInfo& other) const;

    // The tree of the type's design rules for a floor, or for the whole
    // building with the selector -1.
    std::shared_ptr<SectorTypeCheck> CreateRuleChecks(int32_t floorSelector);
    // On a floor, the project has a connexion of the type.
    bool HasConnexions(int32_t floorSelector) const;
    // A check under the parent for each mandatory connexion of the type toward another.
    void AddConnexionChecks(CheckListItem& parent, int32_t floorSelector);

protected:
    std::array<float, KeyFactorCount>& Scores() { return m_scores; }
    void SetName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
    std::array<float, KeyFactorCount> m_scores{};
};

} // namespace Build
