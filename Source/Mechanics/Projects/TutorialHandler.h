#pragma once
#include <functional>
#include <string>
#include <vector>
#include "Mechanics/Projects/TutorialVariableRegistry.h"

namespace Build {
namespace Tutorial {

enum ActionType : int32_t {
    ShowMessage,
    HideMessage,
    ShowArrow,
    HideArrow,
    ChangeState,
    TutorialEnd,
    WidgetProperty,
    ActionTypeEnd
};
extern const char* const ActionTypeNames[];

// What tutorial actions ask of the interface and the game shell: filled by
// the in-game interface while it exists; tests set their own. Unset, the
// action does nothing.
struct Services {
    // An arrow of the layout ("tutorialLayouts/<layout>.layout") at the widget.
    std::function<void(const std::string& widget, const std::string& layout)> showArrow;
    std::function<void(const std::string& widget)> hideArrow;
    std::function<void(const std::string& widget, const std::string& property, const std::string& value)>
        setWidgetProperty;
    // Back to the menu after the game.
    std::function<void()> endTutorial;

    static Services& Get();
};

// The folder of the arrows' layouts, under the interface's data folder.
constexpr const char* ArrowLayoutFolder = "Data/Interface/tutorialLayouts/";

// One action of a step, checked against its type's parameter form when made:
// a parameter of the wrong form, an unknown advisor or an arrow layout that
// does not exist throws.
class Action {
public:
    Action(const std::string& type, const std::string& parameter);

    void Execute() const;
    int32_t GetType() const { return m_type; }
    const std::string& GetParameter() const { return m_parameter; }

private:
    int32_t m_type;
    std::string m_parameter;
    // The message actions' advisor (6 for all six) and id (-1 for all of them).
    int32_t m_advisor = 0;
    int32_t m_id = -1;
};

// One condition of a step: a test variable compared with a reference value.
class Condition {
public:
    enum Operator { Equal, Less, Greater };
    // operator ">", "<", else equal; value "true" 1, "false" and empty 0, else a number.
    Condition(const std::string& test, const std::string& op, const std::string& value, VariableRegistry& registry);

    bool Evaluate() const;
    // The variable's value now, in decimal.
    std::string GetValueText() const;
    int32_t GetVariableId() const { return m_variable; }
    int32_t GetReference() const { return m_reference; }

private:
    int32_t m_reference;
    int32_t m_variable;
    VariableRegistry* m_registry;
    Operator m_operator;
};

struct Step {
    std::vector<Condition> conditions;
    std::vector<Action> actions;
};

// The tutorial of a tutorial project: its companion file, which also holds
// the project's info messages and its step script, the name of the save it
// starts from, the steps read and their test variables. Each frame the steps
// whose conditions all hold run their actions.
class Handler {
public:
    Handler() = default;
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    // Keeps the file name and reads the file's TUTORIAL element (its `save`).
    void ReadTutorialFile(const std::string& file);
    // Appends the steps of the file's ITEM, CONDITION and ACTION elements; a
    // condition or action before any ITEM, or one that does not read, fails
    // the reading with the file and line.
    void ReadScript();
    // Runs the steps whose conditions hold, then resets the variables' frame.
    void Update();
    // State value 0, no steps, no variables.
    void Clear();

    const std::string& GetFileName() const { return m_file; }
    const std::string& GetSaveName() const { return m_saveName; }
    const std::vector<Step>& GetSteps() const { return m_steps; }
    VariableRegistry& GetVariables() { return m_variables; }

private:
    std::vector<Step> m_steps;
    VariableRegistry m_variables;
    std::string m_saveName;
    std::string m_file;
};

// After each project selection: the interface gives back the arrows and the
// widget properties the tutorial changed.
void Reset();

} // namespace Tutorial
} // namespace Build
