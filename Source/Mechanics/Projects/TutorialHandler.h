#pragma once
#include <string>

namespace Build {
namespace Tutorial {

// The tutorial of a tutorial project: its companion file, which also holds
// the project's info messages, and the name of the save it starts from.
class Handler {
public:
    // Keeps the file name and reads the file's TUTORIAL element (its `save`).
    void ReadTutorialFile(const std::string& file);

    const std::string& GetFileName() const { return m_file; }
    const std::string& GetSaveName() const { return m_saveName; }

private:
    std::string m_saveName;
    std::string m_file;
};

} // namespace Tutorial
} // namespace Build
