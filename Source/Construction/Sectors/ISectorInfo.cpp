/*
 * Turns the weighted options of a choice set into one score per key factor and posts a message
 * after each computation. A ChoiceSet is first flattened into ChoiceOption records, so both ways
 * in end in the same averaging. Scores that arrive through Serialize post nothing.
 */
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

void ISectorInfo::Serialize(Tarnwick::Serializer& s) {
    s.ReadWriteString(m_name);
    // An older save carries no scores, so reading one leaves the array as it was.
    if (s.GetVersion() >= SaveVersion::SectorTypeScores)
        for (float& score : m_scores) s.SerializeInt(score);
}

float ISectorInfo::GetKeyFactorScore(int keyFactor) const {
    return keyFactor >= 0 && keyFactor < KeyFactorCount ? m_scores[size_t(keyFactor)] : 0.f;
}

std::string ISectorInfo::GetBaseTypeName() const { return IsAlias() ? GetTarget().GetName() : std::string(); }

void ISectorInfo::ComputeKeyFactorScores(const std::vector<ChoiceOption>& choiceSet) {
    for (int j = 0; j < KeyFactorCount; ++j) {
        float sum = 0.f, weighted = 0.f;
        for (const ChoiceOption& option : choiceSet) {
            sum += option.weights[size_t(j)];
            weighted += option.weights[size_t(j)] * option.scores[size_t(j)];
        }
        // Weights 1 and 3 with scores 2 and 4 give (2 + 12) / 4 = 3.5.
        m_scores[size_t(j)] = sum == 0.f ? 0.f : weighted / sum;
    }
    PointerMessage changed(MSG_SECTOR_INFO_CHANGED, this);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

void ISectorInfo::ComputeKeyFactorScoresOf(const ChoiceSet& choiceSet) {
    std::vector<ChoiceOption> options;
    for (const Option& option : choiceSet.GetOptions()) {
        ChoiceOption scored;
        scored.weights = option.GetWeights();
        const Value& value = option.GetCurrentValue();
        for (int j = 0; j < KeyFactorCount; ++j) scored.scores[size_t(j)] = value.GetScore(j);
        options.push_back(scored);
    }
    ComputeKeyFactorScores(options);
}

// Targets are compared by address, so equal names alone don't make two types the same.
bool ISectorInfo::IsSameType(const ISectorInfo& other) const { return &GetTarget() == &other.GetTarget(); }

} // namespace Build
