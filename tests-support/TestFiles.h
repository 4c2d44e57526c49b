#pragma once
// Files for tests: a temporary folder that goes away with the test, and whole
// files read and written as text or bytes.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace TestFiles {

using Bytes = std::vector<uint8_t>;

inline std::string ReadFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

inline Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // A folder of its own: one left by a killed run under a pid used
        // again is passed over, with what it holds.
        do
            path = std::filesystem::temp_directory_path() /
                   ("tervane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        while (!std::filesystem::create_directory(path));
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { WriteFile(path / name, text); }
    // A copy of a file, so that writing never touches the original.
    std::string Copy(const std::filesystem::path& original) const {
        std::string target = File(original.filename().string());
        std::filesystem::copy_file(original, target, std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    std::filesystem::path path;
};

} // namespace TestFiles
