#pragma once
#include <deque>
#include <memory>
#include <string>
#include "XmlNode.h"

namespace Tarnwick {

// The user settings file as a tree, with typed look-ups by path such as
// "/SETTINGS/GFX/BLOOM". Saved back to its file at exit when it was read, or
// when there was none to read.
class Settings {
public:
    // A path that the settings do not hold.
    class UnknownKey {};

    static constexpr const char* DefaultFileName = "Data/Configuration/Settings.xml";

    static Settings& GetInstance();
    // Puts these settings in the program's place and gives back the ones that
    // were there (none before the first GetInstance): a test runs on settings
    // of its own and puts the program's back.
    static std::unique_ptr<Settings> Exchange(std::unique_ptr<Settings> settings);

    // Reads the file. A missing or empty one is reported in the exception log:
    // the settings start from an empty tree in which every default read is
    // recorded, and that tree is written at exit. One that does not parse is
    // reported and kept as it is; the settings then run on their defaults and
    // write nothing.
    explicit Settings(const std::string& fileName = DefaultFileName);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    virtual ~Settings();

    // Parses the file into target; throws Stream::FileError or a plain Error.
    void Load(const std::string& fileName, std::shared_ptr<XmlNode>& target);
    // Replaces the file atomically: a failure at any moment leaves the old file.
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
    // True when there was no file to read: the defaults in use are recorded.
    bool IsOnDefaults() const { return m_recordDefaults; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    const std::string& Value(const std::string& key);
    std::shared_ptr<XmlNode> Node(const std::string& key, bool create);
    void StartOnDefaults(const std::string& reason);
    // The default that a getter returns for a missing key, kept in a tree
    // that is written from the defaults.
    void RecordDefault(const std::string& key, const std::string& text);

    std::shared_ptr<XmlNode> m_root;
    std::deque<XmlNode*> m_stack; // open elements while parsing
    bool m_loaded;
    bool m_recordDefaults = false;
    std::string m_fileName;
};

} // namespace Tarnwick
