#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// One condition of a worker's modifier set, named by the record that owns it.
struct WorkerModifierCondition {
    enum Type : int32_t {
        Always,
        IsChief,
        CrewWorkersLessThan,
        CrewWorkersMoreThan,
        IsWorkerPresent,
        IsCrewCoeducational,
        IsWorkingOnTask,
        None
    };
    static const char* const TypeNames[];

    std::string ownerFirstName, ownerLastName;
    int32_t type = None;
    bool negation = false;
    std::string parameter;

    void Serialize(Tarnwick::Serializer& serializer);
};

// A set of eight multipliers (security, quickness, motivation, quality,
// cleaness, stamina, education, maintenance) that applies while all of its
// conditions hold. A worker record keeps one per range.
class WorkerModifiers {
public:
    enum Range : int32_t { WorkerRange, CrewRange, NoRange };
    // The multipliers (and the crew's coefficients) in their order.
    enum Multiplier : size_t { Security, Quickness, Motivation, Quality, Cleanliness, Stamina, Education, Maintenance };
    static const char* const RangeNames[];
    static const char* const CoefficientNames[];
    using Multipliers = std::array<float, 8>;
    // Whether a condition holds for its owner; set by whoever knows the crews.
    using ConditionTest = std::function<bool(const WorkerModifierCondition&)>;

    explicit WorkerModifiers(int32_t range = NoRange) : m_range(range) { m_multipliers.fill(1.0f); }

    // Every condition holds (negations applied); an empty set always holds.
    bool Holds(const ConditionTest& test) const;
    void AddCondition(const WorkerModifierCondition& condition) { m_conditions.push_back(condition); }
    void SetMultiplier(size_t index, float value) { m_multipliers.at(index) = value; }

    int32_t GetRange() const { return m_range; }
    const Multipliers& GetMultipliers() const { return m_multipliers; }
    const std::vector<WorkerModifierCondition>& GetConditions() const { return m_conditions; }

    void Serialize(Tarnwick::Serializer& serializer);

private:
    int32_t m_range;
    std::vector<WorkerModifierCondition> m_conditions;
    Multipliers m_multipliers;
};

} // namespace Build
