#pragma once
#include <string>

namespace Build {

// The four image-name suffixes of a state button, one per state, for the
// whole program: empty until a naming-convention file is read.
class StateButtonSuffixes {
public:
    static constexpr const char* FileName = "Data/Configuration/NamingConvention.xml";
    enum State { Normal, Focus, Pushed, Desactived, StateCount };

    static const std::string& Get(State state);
    static void Set(State state, const std::string& suffix);
    // SUFFIX_STATE_BUTTON elements, wherever they stand: "name" normal, focus,
    // pushed or desactived, "text" the suffix; any other name changes nothing.
    // Fails as the XML reader fails.
    static void Read(const std::string& fileName);
};

// A base image name and the images of its button states.
class StateButtonImages {
public:
    explicit StateButtonImages(std::string base = std::string()) : m_base(std::move(base)) {}

    const std::string& GetBase() const { return m_base; }
    void SetBase(const std::string& base) { m_base = base; }
    std::string GetNormal() const { return m_base + StateButtonSuffixes::Get(StateButtonSuffixes::Normal); }
    std::string GetFocus() const { return m_base + StateButtonSuffixes::Get(StateButtonSuffixes::Focus); }
    std::string GetPushed() const { return m_base + StateButtonSuffixes::Get(StateButtonSuffixes::Pushed); }

private:
    std::string m_base;
};

} // namespace Build
