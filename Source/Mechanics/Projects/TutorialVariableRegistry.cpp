/*
 * Turns test texts such as "amount_of_tasks:dig,2" into numbered variables and answers with their
 * values while the tutorial runs. Reading a script goes through Lookup, Register and Parse, so a
 * bad text fails there and not during play. Evaluate then takes a value from the frame's cache,
 * from the shared state value, or from a button's click flag, and asks VariableServices for what
 * is not cached. ResetFrame has to follow each round of evaluations, since it forgets both cached
 * values and clicks.
 */
#include "Mechanics/Projects/TutorialVariableRegistry.h"
#include <regex>
#include "Construction/Rules/RuleVocabulary.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"

namespace Build {
namespace Tutorial {

// A name's position is its VariableKind value, so both lists must keep the same order and "end"
// must stay last.
const char* const VariableKindNames[] = {"button_click",
                                         "state_value",
                                         "amount_of_linking",
                                         "amount_of_container",
                                         "total_amount_of_linking",
                                         "total_amount_of_container",
                                         "amount_of_sector_on_blueprint",
                                         "amount_of_team",
                                         "amount_of_worker_in_team",
                                         "amount_of_worker_on_site",
                                         "amount_of_specialized_worker_in_team",
                                         "amount_of_specialized_worker_on_site",
                                         "amount_of_specialized_vehicles_in_team",
                                         "amount_of_specialized_vehicles_on_site",
                                         "amount_of_crane_on_site",
                                         "amount_of_stockage_zone_on_site",
                                         "amount_of_evacuation_zone_on_site",
                                         "amount_of_junk_on_site",
                                         "amount_of_palan",
                                         "amount_of_goulotte",
                                         "amount_of_dumpster",
                                         "amount_of_material_on_site",
                                         "amount_of_command",
                                         "floor_currently_displayed",
                                         "need_arrow_displayed",
                                         "blueprint_displayed",
                                         "current_game_speed",
                                         "water_pumping",
                                         "amount_of_tasks",
                                         "amount_of_need_arrows",
                                         "amount_of_affectations",
                                         "end"};

namespace {
// Positions in these tables become the parsed numbers of a Variable, so reordering a table changes
// what the value service receives.
const char* const WorkerNeedStates[] = {"NoWorkerNeed", "WorkerOnHisWayToCome", "WorkerAtWrongFloor", "MustHireWorker",
                                        "end"};
const char* const VehicleNeedStates[] = {"NoVehicleNeed", "VehicleOnHisWayToCome", "VehicleAtWrongFloor",
                                         "MustRentVehicle", "end"};
const char* const MaterialNeedStates[] = {
    "NoMaterialNeed", "FutureNeed", "IsTransported", "IsGoingToBeDelivered", "CantBeTransported", "MustOrder", "end"};
const char* const AffectationNames[] = {"construction", "buildingSiteWork", "handling", "meeting", "end"};

// Empty parts are kept: "a,,b" gives "a", "" and "b". An empty text gives one empty part, so
// callers can read the first part without checking.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// A whole decimal number, else a conversion error naming the text.
int32_t ReadInteger(const std::string& text) {
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Comparing the used length with the whole text rejects trailing characters: "12x" uses 2 of 3
    // characters and throws. An empty text makes stol throw and arrives here with 0 used.
    if (used == 0 || used != text.size())
        throw TARNWICK_ERROR(Toolbox::ConversionError, "\"" + text + "\" is not a whole number");
    return int32_t(value);
}

// Accepts types 0 to 22; a negative result of the name search is refused along with larger ones.
int32_t Material(const std::string& name) {
    const int32_t type = Logistics::GetMaterialTypeFromString(name);
    if (type < 0 || type >= 23) throw TARNWICK_ERROR(Toolbox::ConversionError, "\"" + name + "\" is not a material");
    return type;
}

int32_t Word(const char* const* table, const std::string& word) { return Toolbox::GetEnumFromString(table, word); }
} // namespace

// One instance for the program, made on the first call, so services set through it reach every
// registry.
VariableServices& VariableServices::Get() {
    static VariableServices services;
    return services;
}

// Gives a reference so that callers can write the state as well as read it. It lives outside the
// registries, and clearing one leaves it as it is.
int32_t& StateValue() {
    static int32_t value = 0;
    return value;
}

// A test without a colon gets an empty parameter, which then fails in Parse if its kind needs a
// number or a name.
int32_t VariableRegistry::Lookup(const std::string& test) {
    const std::vector<std::string> tokens = SplitAt(test, ':');
    const int32_t kind = Word(VariableKindNames, tokens[0]);
    return Register(kind, tokens.size() > 1 ? tokens[1] : std::string());
}

// Gives the existing id when kind and parameter text are already known, so steps sharing a test
// share one cached value. The texts are compared unparsed: "2" and "02" get separate ids. Buttons
// and variables draw from the same counter, so an id is found in one map at most.
int32_t VariableRegistry::Register(int32_t kind, const std::string& parameter) {
    if (kind == ButtonClick) {
        for (const auto& [id, button] : m_buttons)
            if (button.widget == parameter) return id;
        Button& button = m_buttons[m_nextId];
        button.widget = parameter;
        return m_nextId++;
    }
    for (const auto& [id, entry] : m_variables)
        if (entry.variable.kind == kind && entry.variable.parameter == parameter) return id;
    Variable variable;
    variable.kind = kind;
    variable.parameter = parameter;
    // Parsing comes before the insertion, so a parameter that throws leaves no entry behind and
    // uses up no id.
    Parse(variable);
    m_variables[m_nextId].variable = variable;
    return m_nextId++;
}

void VariableRegistry::Parse(Variable& v) const {
    const std::vector<std::string> parts = SplitAt(v.parameter, ',');
    // A missing part reads as empty, so a required number that was left out fails in ReadInteger
    // instead of reading past the end.
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    v.first = 0;
    switch (v.kind) {
    // The facility catalogue comes with the site's facilities: every type reads as the first.
    case AmountOfLinking:
    case AmountOfContainer: v.first = 0; break;
    case AmountOfWorkerInTeam: v.first = ReadInteger(part(0)); break;
    case AmountOfSpecializedWorkerOnSite: v.first = Word(ProfessionNames, part(0)); break;
    case AmountOfSpecializedVehiclesOnSite: v.first = Word(EngineKindNames, part(0)); break;
    case AmountOfMaterialOnSite: v.first = Material(part(0)); break;
    case AmountOfSpecializedWorkerInTeam:
        v.first = ReadInteger(part(0));
        v.second = Word(ProfessionNames, part(1));
        break;
    case AmountOfSpecializedVehiclesInTeam:
        v.first = ReadInteger(part(0));
        v.second = Word(EngineKindNames, part(1));
        break;
    case AmountOfSectorOnBlueprint: v.name = v.parameter; break;
    case AmountOfCommand:
        if (!std::regex_match(v.parameter, std::regex(".+,(Input|Output)")))
            throw TARNWICK_ERROR(Tarnwick::Error, "The \"amount_of_command\" test needs a param with command direction "
                                                  "indicated as follows : MaterialName,(Input|Output)");
        // The last comma separates the material from the direction; second becomes 1 for Input and
        // 0 for Output.
        v.first = Material(v.parameter.substr(0, v.parameter.rfind(',')));
        v.second = v.parameter.substr(v.parameter.rfind(',') + 1) == "Input" ? 1 : 0;
        break;
    case AmountOfTasks:
        v.name = part(0);
        // "dig,2" gives name "dig" and first 2, while "dig" alone gives first -1, which stands for
        // any.
        v.first = parts.size() > 1 ? ReadInteger(part(1)) : -1;
        break;
    case AmountOfNeedArrows: {
        if (!std::regex_match(v.parameter, std::regex("(Worker|Vehicle|Material).*")))
            throw TARNWICK_ERROR(Tarnwick::Error, "The \"amount_of_need_arrows\" test needs at first a need category "
                                                  "(Worker,Vehicle or Material)");
        v.name = part(0);
        // Parts left out stay -1: "Worker,MustHireWorker,2" gives first 3, second 2 and third -1.
        v.first = v.second = v.third = -1;
        const char* const* states = v.name == "Worker"    ? WorkerNeedStates
                                    : v.name == "Vehicle" ? VehicleNeedStates
                                                          : MaterialNeedStates;
        // A state written as "-1" keeps the wildcard, so later parts can still be given:
        // "Vehicle,-1,4" leaves first at -1 and sets second to 4.
        if (parts.size() > 1 && part(1) != "-1") v.first = Word(states, part(1));
        if (parts.size() > 2) v.second = ReadInteger(part(2));
        // The category decides which names the fourth part is looked up in, as it did for the
        // states.
        if (parts.size() > 3)
            v.third = v.name == "Worker"    ? Word(ProfessionNames, part(3))
                      : v.name == "Vehicle" ? Word(EngineKindNames, part(3))
                                            : Material(part(3));
        break;
    }
    case AmountOfAffectations:
        v.first = Word(AffectationNames, part(0));
        v.second = parts.size() > 1 ? ReadInteger(part(1)) : -1;
        break;
    // Kinds without a case accept any parameter; its text stays in the variable, unparsed.
    default: break;
    }
}

int32_t VariableRegistry::Compute(const Variable& variable) const {
    const VariableServices& services = VariableServices::Get();
    return services.value ? services.value(variable) : 0;
}

// Unknown ids read 0. Variables are looked for first, then buttons.
int32_t VariableRegistry::Evaluate(int32_t id) {
    const auto entry = m_variables.find(id);
    if (entry != m_variables.end()) {
        // The state is read afresh: a step sees the state an earlier step of its frame set.
        if (entry->second.variable.kind == StateValueKind) return StateValue();
        // The count rises only when the value is really computed, so repeated reads within a frame
        // leave it alone.
        if (entry->second.cached == NotComputed) {
            entry->second.cached = Compute(entry->second.variable);
            ++entry->second.computed;
        }
        return entry->second.cached;
    }
    const auto button = m_buttons.find(id);
    if (button == m_buttons.end()) return 0;
    Button& b = button->second;
    // The watch is connected on the first evaluation. While the widget does not exist, cut stays
    // empty and each later evaluation tries again.
    if (!b.cut) {
        const VariableServices& services = VariableServices::Get();
        // The callback holds only a weak reference, so a click arriving after Clear finds no flag
        // and does nothing.
        std::weak_ptr<bool> flag = b.clicked;
        if (services.watchClicks)
            b.cut = services.watchClicks(b.widget, [flag] {
                if (std::shared_ptr<bool> clicked = flag.lock()) *clicked = true;
            });
    }
    // Reading does not consume the click: every condition on this button sees 1 until ResetFrame.
    return *b.clicked ? 1 : 0;
}

// Keeps ids, parsed parameters and click watches; only the frame's results go. Called before the
// conditions are evaluated, it would lose clicks made since the last frame.
void VariableRegistry::ResetFrame() {
    for (auto& [id, entry] : m_variables) entry.cached = NotComputed;
    for (auto& [id, button] : m_buttons) *button.clicked = false;
}

// Ids start from 0 again, so ids handed out earlier must not be used afterwards: they may come to
// name other tests.
void VariableRegistry::Clear() {
    m_nextId = 0;
    m_variables.clear();
    // Watches are cut while their entries still exist. The check matters because calling an empty
    // std::function throws.
    for (auto& [id, button] : m_buttons)
        if (button.cut) button.cut();
    m_buttons.clear();
}

// Null for unknown ids and for buttons. The pointer survives further registrations, since map
// entries do not move, but not Clear.
const Variable* VariableRegistry::FindVariable(int32_t id) const {
    const auto entry = m_variables.find(id);
    return entry == m_variables.end() ? nullptr : &entry->second.variable;
}

// Stays 0 for buttons and for "state_value", which Evaluate answers without computing.
int32_t VariableRegistry::GetComputeCount(int32_t id) const {
    const auto entry = m_variables.find(id);
    return entry == m_variables.end() ? 0 : entry->second.computed;
}

} // namespace Tutorial
} // namespace Build
