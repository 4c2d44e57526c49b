// Reading the construction files into an architect, against expat alone with empty
// callbacks on the same files: the demo files, and a rules file about ten times
// larger made of copies of the demo's rules and sector types under other names.
// Then the cost of one selection that every choice set re-validates after.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include "ExpatAlone.h"
#include "TestFiles.h"
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Tools/Error.h"
#include "Tools/Zobrel.h"

using namespace Build;
namespace fs = std::filesystem;

namespace {
class Services : public IArchitectServices {
public:
    ISectorInfo& GetSectorInfo(const std::string& name) override {
        throw TARNWICK_ERROR(Tarnwick::Error, "no project in this benchmark: " + name);
    }
    ISectorInfo& AddSectorTypeCopy(ISectorInfo& type, const std::string&) override { return type; }
    void RemoveSectorInfo(ISectorInfo&) override {}
};

class Inputs {
public:
    Inputs() {
        const fs::path demo = fs::path(SOURCE_ROOT) / "Data/Configuration/Construction";
        for (const char* name : {"FinishingsMaterials.xml", "RulesAndChoices.xml", "KeyFactors.xml"})
            m_demo.push_back((demo / name).string());

        // The building's own sets once, then the rules and sector types again and again.
        const std::string rules = TestFiles::ReadFile(m_demo[1]);
        const size_t body = rules.rfind('\n', rules.find("<RULE ")) + 1;
        const size_t end = rules.find("</CONSTRUCTION>");
        const std::string head = rules.substr(0, body), part = rules.substr(body, end - body);
        const std::regex named("(<(?:RULE|SECTOR) [^>]*?(?:name|reference)=\")([A-Za-z_]+)(\")");
        const size_t demoBytes = fs::file_size(m_demo[0]) + rules.size() + fs::file_size(m_demo[2]);
        std::string large = head;
        // The first copy keeps the demo's names, standardBaseSector among them.
        large += part;
        for (int copy = 1; large.size() < 10 * demoBytes; ++copy) {
            std::string renamed = part;
            for (int pass = 0; pass < 2; ++pass) // name and reference may share a tag
                renamed = std::regex_replace(renamed, named, "$1$2_" + std::to_string(copy) + "$3");
            large += renamed;
        }
        large += "</CONSTRUCTION>\n";
        m_large = {m_demo[0], m_folder.File("RulesAndChoices.xml"), m_demo[2]};
        std::ofstream(m_large[1], std::ios::binary) << large;
        for (const std::string& file : m_demo) m_demoBytes += fs::file_size(file);
        for (const std::string& file : m_large) m_largeBytes += fs::file_size(file);
    }

    const std::vector<std::string>& Files(bool large) const { return large ? m_large : m_demo; }
    size_t Bytes(bool large) const { return large ? m_largeBytes : m_demoBytes; }
    Architect::Files ArchitectFiles(bool large) const {
        const std::vector<std::string>& f = Files(large);
        return {f[0], f[1], f[2]};
    }

private:
    TestFiles::TempDir m_folder;
    std::vector<std::string> m_demo, m_large;
    size_t m_demoBytes = 0, m_largeBytes = 0;
};

const Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

void BareExpat(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    const bool large = state.range(0) != 0;
    for (auto _ : state) {
        for (const std::string& name : inputs.Files(large)) {
            if (!ParseWithExpatAlone(name)) state.SkipWithError("parse failed");
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inputs.Bytes(large)));
}

// The XML reader with the architect's element names and handlers that do nothing: what
// the reader costs before the architect does anything with the elements.
Tarnwick::ZobrelItem* Ignore(Tarnwick::Zobrel*, Tarnwick::ZobrelItem*, bool*, Tarnwick::Zobrel::AttributeMap&) {
    return nullptr;
}

void ZobrelAlone(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    const bool large = state.range(0) != 0;
    const char* const elements[] = {
        "SHEATHING",       "MATERIAL",         "RULE",      "SCHEMA",     "TASK",   "TASKCONDITION",
        "MARKEREFFECT",    "MARKERCONDITION",  "SUBTASK",   "PLACE",      "EFFECT", "INPUT_MATERIAL",
        "OUTPUT_MATERIAL", "ONPLACE_MATERIAL", "CHOICESET", "SECTOR",     "OPTION", "VALUE",
        "VALUECONDITION",  "REMOVE",           "KEYFACTOR", "FACTORVALUE"};
    for (auto _ : state) {
        for (const std::string& name : inputs.Files(large)) {
            Tarnwick::Zobrel reader(nullptr);
            for (const char* element : elements) reader.RegisterHandler(element).function = &Ignore;
            reader.Read(name);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inputs.Bytes(large)));
}

void ReadIntoArchitect(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    const bool large = state.range(0) != 0;
    Services services;
    size_t rules = 0;
    for (auto _ : state) {
        auto architect = std::make_unique<Architect>(services, inputs.ArchitectFiles(large));
        rules = architect->GetRules().size();
        benchmark::DoNotOptimize(rules);
        state.PauseTiming(); // the reading is measured, not the teardown
        architect.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inputs.Bytes(large)));
    state.counters["rules"] = double(rules);
}

// The structure's resistance changes and every other set re-validates its choices.
void RevalidationCascade(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    Services services;
    Architect architect(services, inputs.ArchitectFiles(state.range(0) != 0));
    Option& resistance = architect.GetChoiceSet(NameRegistry::StructureSet).GetOption(NameRegistry::ResistanceOption);
    const int32_t concrete = NameRegistry::Values().GetId("1_Concrete", false);
    const int32_t steel = NameRegistry::Values().GetId("2_Steel", false);
    bool toSteel = true;
    for (auto _ : state) {
        resistance.SelectValue(resistance.GetValue(toSteel ? steel : concrete), true);
        toSteel = !toSteel;
    }
    state.counters["sets"] = double(architect.GetChoiceSets().size());
}
} // namespace

BENCHMARK(BareExpat)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMicrosecond);
BENCHMARK(ZobrelAlone)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadIntoArchitect)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMicrosecond);
BENCHMARK(RevalidationCascade)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
