#pragma once
#include <exception>
#include <string>

namespace Build {

// The project has no sector type of that name.
class NoSectorInfoWithThisName : public std::exception {
public:
    explicit NoSectorInfoWithThisName(const std::string& name) : m_text("No sector type named " + name) {}
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

} // namespace Build
