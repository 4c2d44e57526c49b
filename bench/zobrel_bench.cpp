// Reading a large XML data file through Zobrel, against expat alone with empty
// callbacks on the same file. The input (about 10 MB) is generated at start in a
// temporary folder.
#include <benchmark/benchmark.h>
#include <fstream>
#include "ExpatAlone.h"
#include "TestFiles.h"
#include "Tools/ZobrelItem.h"

using namespace Tarnwick;

namespace {
class Input {
public:
    Input() {
        m_file = m_folder.File("scene.xml");
        std::ofstream out(m_file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCENE>\n";
        size_t bytes = 0;
        // The size is tested before a group is added, so the file ends on a whole group and passes
        // 10,485,760 bytes by no more than one group's length.
        for (int g = 0; bytes < 10u * 1024 * 1024; ++g) {
            std::string group = "\t<GROUP name=\"group" + std::to_string(g) + "\" kind=\"batch\">\n";
            for (int e = 0; e < 40; ++e) {
                // Names run on across groups: entity 5 of group 2 is entity85. The text carries a
                // two-byte UTF-8 degree sign and an escaped ampersand, so the parse is not of
                // plain ASCII alone.
                group += "\t\t<ENTITY name=\"entity" + std::to_string(g * 40 + e) + "\" mesh=\"crate_0" +
                         std::to_string(e % 7) + ".mesh\" position=\"" + std::to_string(e * 1.5) + " 0 " +
                         std::to_string(-g * 0.25) + "\" orientation=\"0 " + std::to_string(e * 9) +
                         " 0\" scale=\"1 1 1\">caisse n\xC2\xB0" + std::to_string(e) + " &amp; co</ENTITY>\n";
                ++m_items;
            }
            group += "\t</GROUP>\n";
            // Groups and entities are counted, 41 to a group, but not the SCENE root:
            // ThroughZobrel registers handlers for just those two names and compares its own count
            // with this one.
            ++m_items;
            bytes += group.size();
            out << group;
        }
        out << "</SCENE>\n";
        m_bytes = bytes;
    }
    const std::string& File() const { return m_file; }
    size_t Bytes() const { return m_bytes; }
    size_t Items() const { return m_items; }

private:
    TestFiles::TempDir m_folder;
    std::string m_file;
    size_t m_bytes = 0;
    size_t m_items = 0;
};

// Built at the first call and kept until the program exits. Both benchmarks call it ahead of their
// loop, so generating the file stays out of the timed part.
const Input& TheInput() {
    static Input input;
    return input;
}

void BareExpat(benchmark::State& state) {
    const Input& input = TheInput();
    for (auto _ : state) {
        if (!ParseWithExpatAlone(input.File())) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.Bytes()));
}

struct Counter {
    size_t items = 0;
    size_t textBytes = 0;
};

class TrivialItem : public ZobrelItem {
public:
    explicit TrivialItem(Counter& counter) : m_counter(counter) {}
    void End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string& text, const std::wstring&) override {
        m_counter.textBytes += text.size();
    }

private:
    Counter& m_counter;
};

// The owner is the Counter that ThroughZobrel gave the reader's constructor, and the type asked
// for here has to match it. Setting deleteItem leaves the new item to the reader; nothing here
// deletes it.
ZobrelItem* MakeTrivial(Zobrel* reader, ZobrelItem*, bool* deleteItem, Zobrel::AttributeMap&) {
    Counter& counter = *reader->GetOwner<Counter>();
    ++counter.items;
    *deleteItem = true;
    return new TrivialItem(counter);
}

void ThroughZobrel(benchmark::State& state) {
    const Input& input = TheInput();
    for (auto _ : state) {
        Counter counter;
        Zobrel reader(&counter);
        reader.RegisterHandler("GROUP").function = &MakeTrivial;
        reader.RegisterHandler("ENTITY").function = &MakeTrivial;
        reader.Read(input.File());
        // A reader that skipped elements would merely look fast; this comparison turns such a run
        // into an error.
        if (counter.items != input.Items()) state.SkipWithError("items missing");
        benchmark::DoNotOptimize(counter.textBytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.Bytes()));
    state.counters["items"] = double(input.Items());
}
} // namespace

BENCHMARK(BareExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughZobrel)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
