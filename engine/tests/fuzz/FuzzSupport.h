#pragma once
// What every harness shares: a scratch folder of its own for the files the
// readers are given, and an exception log that goes nowhere.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "Tools/ExceptionLog.h"

namespace FuzzSupport {

// The scratch folder, absolute, made at first use and removed at exit. The
// working folder is left as it is, so that libFuzzer's relative paths (corpora,
// crash files) and a test's own log keep their meaning.
inline const std::string& Folder() {
    struct Scratch {
        std::string path;
        Scratch() {
            path = (std::filesystem::temp_directory_path() / "tervane-fuzz-XXXXXX").string();
            if (!mkdtemp(path.data())) std::abort();
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

// The log opens tovl.log in the working folder at its first use: a fuzzer opens
// it in the scratch folder, where that name leads to /dev/null, so that
// millions of logged errors cost nothing.
inline void SilenceLog() {
    const std::string here = std::filesystem::current_path().string();
    const std::string log = Folder() + "/" + Tarnwick::ExceptionLog::FileName();
    if (symlink("/dev/null", log.c_str()) != 0 || chdir(Folder().c_str()) != 0) std::abort();
    Tarnwick::ExceptionLog::GetInstance();
    if (chdir(here.c_str()) != 0) std::abort();
}

inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

// Writes the input as the file `name` of the scratch folder; returns its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = PathOf(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
    return path;
}

// A promise of the code under test that an input broke. Not an std::exception,
// so that the harnesses' own handlers of expected errors let it through; the
// code under test may still swallow it (a reader that turns every handler
// exception into its own error), so the first one is also kept aside.
struct BrokenPromise {
    std::string what;
};

inline std::string& FirstBroken() {
    static std::string first;
    return first;
}

inline void Check(bool condition, const std::string& what) {
    if (condition) return;
    if (FirstBroken().empty()) FirstBroken() = what;
    throw BrokenPromise{what};
}

[[noreturn]] inline void Finding(const std::string& what) {
    Check(false, what);
    throw BrokenPromise{what}; // not reached
}

// Runs one input through a check; returns the first promise it broke, or
// nothing. Any other exception that leaves the check is a finding as well,
// for the caller to see.
inline std::string RunCase(void (*check)(const uint8_t*, size_t), const uint8_t* data, size_t size) {
    FirstBroken().clear();
    try {
        check(data, size);
    } catch (const BrokenPromise&) {}
    std::string broken;
    broken.swap(FirstBroken());
    return broken;
}

// The fuzzers' entry: a broken promise ends the run with the input kept.
inline int Fuzz(void (*check)(const uint8_t*, size_t), const uint8_t* data, size_t size) {
    static const bool silenced = (SilenceLog(), true);
    (void)silenced;
    const std::string broken = RunCase(check, data, size);
    if (broken.empty()) return 0;
    std::fprintf(stderr, "FINDING: %s\n", broken.c_str());
    std::abort();
}

} // namespace FuzzSupport
