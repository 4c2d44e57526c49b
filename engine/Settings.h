#pragma once
#include <deque>
#include <memory>
#include <string>
#include "XmlNode.h"

namespace Tarnwick {

// The user settings file as a tree, with typed look-ups by path such as
// "/SETTINGS/GFX/BLOOM". Saved back to its file at exit when it was read.
class Settings {
public:
    // A path that the settings do not hold.
    class UnknownKey {};

    static constexpr const char* DefaultFileName = "Data/Configuration/Settings.xml";

    static Settings& GetInstance();

    // Reads the file; one that is missing or does not parse is reported in the
    // exception log, left as it is, and the settings run on their defaults.
    explicit Settings(const std::string& fileName = DefaultFileName);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    virtual ~Settings();

    // Parses the file into target; throws Stream::FileError or a plain Error.
    void Load(const std::string& fileName, std::shared_ptr<XmlNode>& target);
    void Save();

    float GetFloat(const std::string& key, float defaultValue);
    int GetInt(const std::string& key, int defaultValue);
    bool GetBool(const std::string& key, bool defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    int GetIntValue(const std::string& key);
    std::string GetValue(const std::string& key);

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& text);

    bool IsLoaded() const { return m_loaded; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    const std::string& Value(const std::string& key);
    std::shared_ptr<XmlNode> Node(const std::string& key, bool create);

    std::shared_ptr<XmlNode> m_root;
    std::deque<XmlNode*> m_stack; // open elements while parsing
    bool m_loaded;
    std::string m_fileName;
};

} // namespace Tarnwick
