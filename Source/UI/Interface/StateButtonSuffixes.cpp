/*
 * Keeps one suffix table for the program and fills it from XML: Read hands each matching element
 * to OnSuffix, which finds the state by name and stores the text through Set.
 */
#include "UI/Interface/StateButtonSuffixes.h"
#include <array>
#include "Tools/Zobrel.h"

namespace Build {

namespace {
std::array<std::string, StateButtonSuffixes::StateCount>& Suffixes() {
    // Built on first use, so the order of static initialisation does not matter.
    static std::array<std::string, StateButtonSuffixes::StateCount> suffixes;
    return suffixes;
}

Tarnwick::ZobrelItem* OnSuffix(Tarnwick::Zobrel*, Tarnwick::ZobrelItem*, bool*,
                               Tarnwick::Zobrel::AttributeMap& attributes) {
    // The order must follow State, because the index is cast to it: "pushed" is 2, as is Pushed.
    static const char* const Names[StateButtonSuffixes::StateCount] = {"normal", "focus", "pushed", "desactived"};
    const std::string& name = attributes["name"];
    for (int state = 0; state < StateButtonSuffixes::StateCount; ++state)
        if (name == Names[state]) StateButtonSuffixes::Set(StateButtonSuffixes::State(state), attributes["text"]);
    return nullptr;
}
} // namespace

const std::string& StateButtonSuffixes::Get(State state) { return Suffixes()[size_t(state)]; }

void StateButtonSuffixes::Set(State state, const std::string& suffix) { Suffixes()[size_t(state)] = suffix; }

// States that the file does not name keep the suffix they had.
void StateButtonSuffixes::Read(const std::string& fileName) {
    Tarnwick::Zobrel reader(nullptr);
    reader.RegisterHandler("SUFFIX_STATE_BUTTON").function = &OnSuffix;
    reader.Read(fileName);
}

} // namespace Build
