#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Build {
namespace Tutorial {

// The kinds of test variable a tutorial condition reads, by the names of its tests.
enum VariableKind : int32_t {
    ButtonClick,
    StateValueKind,
    AmountOfLinking,
    AmountOfContainer,
    TotalAmountOfLinking,
    TotalAmountOfContainer,
    AmountOfSectorOnBlueprint,
    AmountOfTeam,
    AmountOfWorkerInTeam,
    AmountOfWorkerOnSite,
    AmountOfSpecializedWorkerInTeam,
    AmountOfSpecializedWorkerOnSite,
    AmountOfSpecializedVehiclesInTeam,
    AmountOfSpecializedVehiclesOnSite,
    AmountOfCraneOnSite,
    AmountOfStockageZoneOnSite,
    AmountOfEvacuationZoneOnSite,
    AmountOfJunkOnSite,
    AmountOfPalan,
    AmountOfGoulotte,
    AmountOfDumpster,
    AmountOfMaterialOnSite,
    AmountOfCommand,
    FloorCurrentlyDisplayed,
    NeedArrowDisplayed,
    BlueprintDisplayed,
    CurrentGameSpeed,
    WaterPumping,
    AmountOfTasks,
    AmountOfNeedArrows,
    AmountOfAffectations,
    VariableKindEnd
};
extern const char* const VariableKindNames[];

// One test variable: its kind, its parameter as read and as parsed (-1 for any where used).
struct Variable {
    int32_t kind = 0;
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    std::string parameter;
    // The sector type, task name or need category.
    std::string name;
};

// What the variables read of the running game: filled by the game while a
// level runs, tests set their own. A kind the game does not answer reads 0.
struct VariableServices {
    // The value of a variable of the game's state; unset, 0.
    std::function<int32_t(const Variable& variable)> value;
    // Connects a click watch to the widget of that name and gives back what
    // cuts it; nothing while no such widget exists.
    using Cut = std::function<void()>;
    std::function<Cut(const std::string& widget, std::function<void()> clicked)> watchClicks;

    static VariableServices& Get();
};

// The test variables of one tutorial script: a test text becomes an id once,
// when the script is read, and each value is computed at most once a frame.
// Owns the variables, the buttons whose clicks it watches and the next id,
// which both share.
class VariableRegistry {
public:
    // Not computed in this frame.
    static constexpr int32_t NotComputed = int32_t(0xdeadbeef);

    VariableRegistry() = default;
    ~VariableRegistry() { Clear(); }
    VariableRegistry(const VariableRegistry&) = delete;
    VariableRegistry& operator=(const VariableRegistry&) = delete;

    // "kind" or "kind:parameter"; a test of an unknown kind or a parameter
    // that does not read throws.
    int32_t Lookup(const std::string& test);
    int32_t Register(int32_t kind, const std::string& parameter);
    int32_t Evaluate(int32_t id);
    void ResetFrame();
    void Clear();

    size_t GetVariableCount() const { return m_variables.size(); }
    size_t GetButtonCount() const { return m_buttons.size(); }
    const Variable* FindVariable(int32_t id) const;
    // How many times a variable was computed, for the per-frame cache.
    int32_t GetComputeCount(int32_t id) const;

private:
    struct Entry {
        Variable variable;
        int32_t cached = NotComputed;
        int32_t computed = 0;
    };
    struct Button {
        std::string widget;
        // Cuts the click watch; empty while not watched.
        VariableServices::Cut cut;
        // Shared with the click watch, which may outlive a cleared entry.
        std::shared_ptr<bool> clicked = std::make_shared<bool>(false);
    };
    void Parse(Variable& variable) const;
    int32_t Compute(const Variable& variable) const;

    std::map<int32_t, Entry> m_variables;
    std::map<int32_t, Button> m_buttons;
    int32_t m_nextId = 0;
};

// The tutorial state value that "change_state" sets and "state_value" reads;
// one tutorial runs at a time.
int32_t& StateValue();

} // namespace Tutorial
} // namespace Build
