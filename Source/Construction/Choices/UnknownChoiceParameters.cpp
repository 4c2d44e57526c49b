/*
 * Builds the error text for a failed lookup of a set, an option or a value, naming each level that
 * led to it. Each constructor hands the finished text to the base class and then calls LogNow, so
 * constructing the error is enough to trigger that call, even if a handler later swallows it.
 */
#include "Construction/Choices/UnknownChoiceParameters.h"
#include <string>
#include "Construction/Choices/NameRegistry.h"

namespace Build::Choices {

namespace {
// Describe is used rather than GetName because an unknown id must not throw while this error is
// being built.
std::string Quoted(NameRegistry& registry, int32_t id) { return "\"" + registry.Describe(id) + "\""; }
} // namespace

UnknownChoiceParameters::UnknownChoiceParameters(int32_t set, const char* sourceFile, unsigned line,
                                                 const char* compileStamp)
    : Error("Unknown choiceset " + Quoted(NameRegistry::ChoiceSets(), set), sourceFile, line, compileStamp) {
    LogNow();
}

UnknownChoiceParameters::UnknownChoiceParameters(int32_t set, int32_t option, const char* sourceFile, unsigned line,
                                                 const char* compileStamp)
    : Error("Unknown option " + Quoted(NameRegistry::Options(), option) + " in set " +
                Quoted(NameRegistry::ChoiceSets(), set),
            sourceFile, line, compileStamp) {
    LogNow();
}

UnknownChoiceParameters::UnknownChoiceParameters(int32_t set, int32_t option, int32_t value, const char* sourceFile,
                                                 unsigned line, const char* compileStamp)
    : Error("Unknown value " + Quoted(NameRegistry::Values(), value) + " in option " +
                Quoted(NameRegistry::Options(), option) + " in set " + Quoted(NameRegistry::ChoiceSets(), set),
            sourceFile, line, compileStamp) {
    LogNow();
}

} // namespace Build::Choices
