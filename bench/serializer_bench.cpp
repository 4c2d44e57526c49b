// Writing and reading about 10 MB of mixed ints, floats and strings through the
// save stream, against the same bytes through plain buffered stdio.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>
#include "Serializer.h"

using namespace Tarnwick;

namespace {

// 10 x 1,048,576 = 10,485,760 bytes.
constexpr size_t kTargetBytes = 10u << 20;
const char* kSerializerFile = "serializer_bench.sav";
const char* kStdioFile = "serializer_bench.raw";

struct Record {
    int32_t number;
    float value;
    std::string text;
};

// One record is 4 + 4 + 4 + the text's length bytes.
std::vector<Record>& Payload() {
    // Built once, on the first call, and shared by all four benchmarks. The records aren't const
    // because the serializer takes its values by reference for reading and writing alike.
    static std::vector<Record> records = [] {
        std::vector<Record> r;
        size_t bytes = 0;
        // Stops at the first record that reaches the target, so the payload exceeds it by less
        // than one record.
        for (int32_t i = 0; bytes < kTargetBytes; ++i) {
            char text[32];
            // The number runs from 0 to 999 and starts over, giving texts of 11 to 13 characters:
            // "site-7-wall" makes a record of 12 + 11 = 23 bytes.
            std::snprintf(text, sizeof text, "site-%d-wall", int(i % 1000));
            Record rec{i * 7919, float(i) * 0.25f, text};
            // Has to come before the move below, which leaves the text's contents unspecified.
            bytes += 12 + rec.text.size();
            r.push_back(std::move(rec));
        }
        return r;
    }();
    return records;
}

// Counts the records alone; the 5 bytes of version and flag ahead of them are left out.
size_t PayloadBytes() {
    size_t bytes = 0;
    for (const Record& r : Payload()) bytes += 12 + r.text.size();
    return bytes;
}

// Version, flag and then the records field by field; BM_SerializerRead must call for them in
// exactly this order.
void WriteWithSerializer() {
    Serializer s;
    uint32_t version = 99;
    bool marks = false;
    s.Open(kSerializerFile, Tarnwick::Stream::WriteMode, version);
    s.SerializeMarksFlag(marks);
    for (Record& r : Payload()) { // writing leaves the values as they are
        s.SerializeInt(r.number);
        s.SerializeInt(r.value);
        s.ReadWriteString(r.text);
    }
    s.Close();
}

// Lays the file out by hand: 4 bytes of version, 1 of flag, then for each record number, value,
// text length and text. The text has no terminator, so the reader depends on the length before it.
void WriteWithStdio() {
    std::FILE* f = std::fopen(kStdioFile, "wb");
    uint32_t version = 99;
    uint8_t marks = 0;
    std::fwrite(&version, 4, 1, f);
    std::fwrite(&marks, 1, 1, f);
    for (const Record& r : Payload()) {
        uint32_t length = uint32_t(r.text.size());
        std::fwrite(&r.number, 4, 1, f);
        std::fwrite(&r.value, 4, 1, f);
        std::fwrite(&length, 4, 1, f);
        std::fwrite(r.text.data(), 1, length, f);
    }
    std::fclose(f);
}

void BM_SerializerWrite(benchmark::State& state) {
    for (auto _ : state) WriteWithSerializer();
    // Worked out after the loop, so walking the payload for its size isn't timed.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PayloadBytes()));
}

void BM_StdioWrite(benchmark::State& state) {
    for (auto _ : state) WriteWithStdio();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PayloadBytes()));
}

void BM_SerializerRead(benchmark::State& state) {
    // Writes its own file first, untimed, so that this benchmark also works when a filter runs it
    // alone.
    WriteWithSerializer();
    // The file doesn't store how many records it holds, so the reader takes the number from the
    // payload.
    size_t count = Payload().size();
    for (auto _ : state) {
        Serializer s;
        uint32_t version = 0;
        bool marks = false;
        s.Open(kSerializerFile, Tarnwick::Stream::ReadMode, version);
        s.SerializeMarksFlag(marks);
        // One record serves for the whole file, which lets its string reuse its memory from text
        // to text.
        Record r;
        int64_t sum = 0;
        for (size_t i = 0; i < count; ++i) {
            s.SerializeInt(r.number);
            s.SerializeInt(r.value);
            s.ReadWriteString(r.text);
            sum += r.number + int64_t(r.text.size());
        }
        // The sum depends on what was read, and handing it over here keeps the compiler from
        // dropping the work as unused.
        benchmark::DoNotOptimize(sum);
        s.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PayloadBytes()));
}

void BM_StdioRead(benchmark::State& state) {
    WriteWithStdio();
    size_t count = Payload().size();
    for (auto _ : state) {
        std::FILE* f = std::fopen(kStdioFile, "rb");
        uint32_t version = 0;
        uint8_t marks = 0;
        // From here on ok turns false at the first short read, and the loop below stops there.
        bool ok = std::fread(&version, 4, 1, f) == 1 && std::fread(&marks, 1, 1, f) == 1;
        Record r;
        int64_t sum = 0;
        for (size_t i = 0; ok && i < count; ++i) {
            uint32_t length = 0;
            ok = std::fread(&r.number, 4, 1, f) == 1 && std::fread(&r.value, 4, 1, f) == 1 &&
                 std::fread(&length, 4, 1, f) == 1;
            // The string must have its full length before fread writes into it, so each text is
            // filled with zeros first and then overwritten.
            r.text.assign(length, '\0');
            if (ok && length) ok = std::fread(&r.text[0], 1, length, f) == length;
            sum += r.number + int64_t(r.text.size());
        }
        benchmark::DoNotOptimize(sum);
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PayloadBytes()));
}

// Run in the order of registration, which puts each serializer result next to the stdio result it
// is compared with.
BENCHMARK(BM_SerializerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
