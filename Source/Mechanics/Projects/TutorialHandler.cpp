/*
 * Plays a tutorial script made of steps, each with conditions and actions. ReadTutorialFile must
 * come first, since it stores the file name that ReadScript reads the steps from. Update then
 * tests the steps in order and executes the actions of those whose conditions all hold. Action
 * parameters are checked when the script is read, and Execute splits them again without further
 * checks.
 */
#include "Mechanics/Projects/TutorialHandler.h"
#include <cstdlib>
#include <regex>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {
namespace Tutorial {

// The constructor turns the matched name into m_type, so the order here has to follow the action
// type enumeration.
const char* const ActionTypeNames[] = {"show_message", "hide_message", "show_arrow",      "hide_arrow",
                                       "change_state", "tutorial_end", "widget_property", "end"};

namespace {
[[noreturn]] void Refuse(const std::string& type, const std::string& parameter) {
    throw TARNWICK_ERROR(Tarnwick::Error,
                         "The tutorial action " + type + " does not take the parameter \"" + parameter + "\"");
}

// The whole text has to match, not a part of it: "12a" fails "[0-9]+".
bool Matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }
} // namespace

Services& Services::Get() {
    static Services services;
    return services;
}

// ---- actions

Action::Action(const std::string& type, const std::string& parameter)
    : m_type(Toolbox::GetEnumFromString(ActionTypeNames, type)), m_parameter(parameter) {
    switch (m_type) {
    case ShowMessage:
    case HideMessage: {
        // Showing needs both an advisor and a number, while hiding may leave out either one but
        // not the colon.
        if (!Matches(parameter, m_type == ShowMessage ? ".+:[0-9]+" : ".*:[0-9]*")) Refuse(type, parameter);
        const size_t colon = parameter.find(':');
        const std::string advisor = parameter.substr(0, colon), id = parameter.substr(colon + 1);
        // Converted here, so that a wrong advisor fails the reading and not the game.
        m_advisor = advisor.empty() ? int32_t(AdvisorNone) : int32_t(GetAdvisorTypeFromString(advisor));
        // -1 marks a missing number: hiding with "X:" gives advisor X and -1, which Execute takes
        // as all messages of X.
        m_id = id.empty() ? -1 : std::atoi(id.c_str());
        break;
    }
    case ShowArrow: {
        const size_t colon = parameter.find(':');
        // The text after the colon names a layout file: "A:B" needs B.layout in the arrow folder.
        // A missing one is thus found while reading the script.
        if (colon == std::string::npos ||
            !Tarnwick::Stream::FileExists(ArrowLayoutFolder + parameter.substr(colon + 1) + ".layout"))
            Refuse(type, parameter);
        break;
    }
    case HideArrow:
        if (parameter.empty() || parameter.find(':') != std::string::npos) Refuse(type, parameter);
        break;
    case ChangeState:
        if (!Matches(parameter, "[0-9]+")) Refuse(type, parameter);
        break;
    case WidgetProperty:
        if (!Matches(parameter, ".+:.+:.+")) Refuse(type, parameter);
        break;
    // The remaining types make no use of their parameter in Execute, so any text is accepted.
    default: break;
    }
}

void Action::Execute() const {
    const Services& services = Services::Get();
    switch (m_type) {
    case ShowMessage: {
        InfoMessageManager& messages = InfoMessageManager::GetInstance();
        // When no message comes back, the action does nothing. Otherwise it is marked as a
        // tutorial message before it is sent.
        if (std::shared_ptr<InfoMessage> copy = messages.CreateInfoMessage(AdvisorType(m_advisor), m_id)) {
            copy->SetTutorial(true);
            messages.Send(copy, true);
        }
        break;
    }
    case HideMessage:
        if (m_id >= 0)
            InfoMessageManager::GetInstance().HideMessage(AdvisorType(m_advisor), m_id, true);
        else
            InfoMessageManager::GetInstance().HideAllMessages(AdvisorType(m_advisor), true);
        break;
    case ShowArrow: {
        const size_t colon = m_parameter.find(':');
        if (services.showArrow) services.showArrow(m_parameter.substr(0, colon), m_parameter.substr(colon + 1));
        break;
    }
    case HideArrow:
        if (services.hideArrow) services.hideArrow(m_parameter);
        break;
    case ChangeState: StateValue() = std::atoi(m_parameter.c_str()); break;
    case TutorialEnd:
        if (services.endTutorial) services.endTutorial();
        break;
    case WidgetProperty: {
        // Only the first two colons separate, so the value may contain more: "w:p:a:b" gives "w",
        // "p" and "a:b".
        const size_t first = m_parameter.find(':'), second = m_parameter.find(':', first + 1);
        if (services.setWidgetProperty)
            services.setWidgetProperty(m_parameter.substr(0, first), m_parameter.substr(first + 1, second - first - 1),
                                       m_parameter.substr(second + 1));
        break;
    }
    default: break;
    }
}

// ---- conditions

Condition::Condition(const std::string& test, const std::string& op, const std::string& value,
                     VariableRegistry& registry)
    : m_reference(value == "true"    ? 1
                  : value == "false" ? 0
                                     : std::atoi(value.c_str())),
      m_variable(registry.Lookup(test)), m_registry(&registry), m_operator(op == ">"   ? Greater
                                                                           : op == "<" ? Less
                                                                                       : Equal) {}

// The variable stands on the left: value 3 with ">" and "2" holds. An operator other than "<" and
// ">" counts as equality, and "true" was stored as 1, so a variable of 2 does not equal it.
bool Condition::Evaluate() const {
    const int32_t value = m_registry->Evaluate(m_variable);
    switch (m_operator) {
    case Less: return value < m_reference;
    case Greater: return value > m_reference;
    default: return value == m_reference;
    }
}

std::string Condition::GetValueText() const { return std::to_string(m_registry->Evaluate(m_variable)); }

// ---- the handler

void Handler::ReadTutorialFile(const std::string& file) {
    m_file = file;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("TUTORIAL").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                     Tarnwick::Zobrel::AttributeMap& attributes) {
        // A missing attribute leaves an empty save name.
        r->GetOwner<Handler>()->m_saveName = attributes["save"];
        // The cast fixes the lambda's return type; a bare nullptr would give it the type
        // nullptr_t.
        return static_cast<Tarnwick::ZobrelItem*>(nullptr);
    };
    reader.Read(file);
}

// Steps are added to those already there, so Clear has to come before a second reading, or each
// step would run twice.
void Handler::ReadScript() {
    Tarnwick::Zobrel reader(this);
    using Attributes = Tarnwick::Zobrel::AttributeMap;
    reader.RegisterHandler("ITEM").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*, Attributes&) {
        r->GetOwner<Handler>()->m_steps.emplace_back();
        return static_cast<Tarnwick::ZobrelItem*>(nullptr);
    };
    reader.RegisterHandler("CONDITION").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                      Attributes& a) {
        Handler* handler = r->GetOwner<Handler>();
        // back() on an empty list is undefined, so a stray element has to be refused first.
        if (handler->m_steps.empty()) throw TARNWICK_ERROR(Tarnwick::Error, "A CONDITION stands before any ITEM");
        // The condition keeps a pointer to this handler's m_variables, so the handler must stay in
        // place while it has steps.
        handler->m_steps.back().conditions.emplace_back(a["test"], a["operator"], a["value"], handler->m_variables);
        return static_cast<Tarnwick::ZobrelItem*>(nullptr);
    };
    reader.RegisterHandler("ACTION").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*, Attributes& a) {
        Handler* handler = r->GetOwner<Handler>();
        if (handler->m_steps.empty()) throw TARNWICK_ERROR(Tarnwick::Error, "An ACTION stands before any ITEM");
        handler->m_steps.back().actions.emplace_back(a["type"], a["parameter"]);
        return static_cast<Tarnwick::ZobrelItem*>(nullptr);
    };
    reader.Read(m_file);
}

// Nothing marks a step as done: it runs again in each Update while its conditions hold, and a step
// without conditions runs every time. Actions must leave m_steps unchanged, because the loops are
// still walking it.
void Handler::Update() {
    for (const Step& step : m_steps) {
        bool holds = true;
        for (const Condition& condition : step.conditions)
            if (!condition.Evaluate()) {
                holds = false;
                break;
            }
        if (!holds) continue;
        for (const Action& action : step.actions) action.Execute();
    }
    // Comes after the last step, so that no step is tested after the reset while others were
    // tested before it.
    m_variables.ResetFrame();
}

// The steps go before the variables their conditions refer to. The file name is kept, so
// ReadScript can load the script again.
void Handler::Clear() {
    StateValue() = 0;
    m_steps.clear();
    m_variables.Clear();
}

// Concerns the interface alone; steps, variables and state are left to Clear.
void Reset() {
    const ProjectServices& services = ProjectServices::Get();
    if (services.resetTutorialInterface) services.resetTutorialInterface();
}

} // namespace Tutorial
} // namespace Build
