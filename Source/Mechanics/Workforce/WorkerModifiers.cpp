/*
 * Defines the name tables of the worker modifiers, the test of whether a set applies, and the
 * saved form of a set and its conditions. A set stores its range, a counted list of conditions and
 * then its multipliers, and each condition stores itself inside that list. The same methods save
 * and load, so the order of their calls is the format; a type or range read back must lie within
 * its enum.
 */
#include "Mechanics/Workforce/WorkerModifiers.h"
#include "Serializer.h"

namespace Build {

const char* const WorkerModifierCondition::TypeNames[] = {"always",
                                                          "is_chief",
                                                          "crew_nb_workers_less_than",
                                                          "crew_nb_workers_more_than",
                                                          "is_worker_present",
                                                          "is_crew_coeducationaled",
                                                          "is_working_on_task",
                                                          "end"};
const char* const WorkerModifiers::RangeNames[] = {"worker", "crew", "end"};
const char* const WorkerModifiers::CoefficientNames[] = {"security", "quickness", "motivation",  "quality", "cleaness",
                                                         "stamina",  "education", "maintenance", "end"};

void WorkerModifierCondition::Serialize(Tarnwick::Serializer& s) {
    s.Mark("WorkerModifierCondition_Begin");
    s.ReadWriteString(ownerFirstName);
    s.ReadWriteString(ownerLastName);
    s.SerializeInt(type);
    // None is let through, as it is the default of a condition not yet given a type.
    if (s.IsReading() && (type < Always || type > None))
        s.Refuse("The worker condition type " + std::to_string(type) + ", which is no type,");
    s.SerializeByte(negation);
    s.ReadWriteString(parameter);
    s.Mark("WorkerModifierCondition_End");
}

bool WorkerModifiers::Holds(const ConditionTest& test) const {
    // A condition fails the set when its outcome equals its negation flag: true with negation set,
    // or false without it. With no test given, only Always counts as true, so a negated Always
    // fails and a negated IsChief passes.
    for (const WorkerModifierCondition& condition : m_conditions)
        if ((test ? test(condition) : condition.type == WorkerModifierCondition::Always) == condition.negation)
            return false;
    return true;
}

void WorkerModifiers::Serialize(Tarnwick::Serializer& s) {
    s.Mark("WorkerModifiers_Begin");
    s.SerializeInt(m_range);
    if (s.IsReading() && (m_range < WorkerRange || m_range > NoRange))
        s.Refuse("The modifier range " + std::to_string(m_range) + ", which is no range,");
    s.Mark("VectorCollection");
    uint32_t count = uint32_t(m_conditions.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Three lengths, type and negation: 17 bytes at least each.
        s.RequireCount(count, 17, "worker conditions");
        m_conditions.assign(count, WorkerModifierCondition());
    }
    for (WorkerModifierCondition& condition : m_conditions) condition.Serialize(s);
    s.Mark("EndVectorCollection");
    for (float& multiplier : m_multipliers) s.SerializeInt(multiplier);
    s.Mark("WorkerModifiers_End");
}

} // namespace Build
