#include "Settings.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <vector>
#include "Tools/AtomicFile.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"

namespace Tarnwick {

namespace {
std::unique_ptr<Settings>& Instance() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

// Parser state for one element: its node, all its character data, and the text the
// layout rule keeps (the last run that does not begin with a blank).
struct Open {
    XmlNode* node;
    std::string data;
    std::string lastRun;
};

struct Parse {
    std::shared_ptr<XmlNode>* root;
    std::deque<XmlNode*>* stack;
    std::vector<Open> open;
};

void OnStart(void* user, const char* name, const char**) {
    Parse& p = *static_cast<Parse*>(user);
    std::shared_ptr<XmlNode> node = XmlNode::Create(name);
    if (p.stack->empty()) {
        *p.root = node;
    } else {
        p.stack->back()->GetChildren()[name] = node; // a repeated name replaces the earlier one
    }
    p.stack->push_back(node.get());
    p.open.push_back(Open{node.get(), {}, {}});
}

void OnText(void* user, const char* text, int length) {
    Parse& p = *static_cast<Parse*>(user);
    if (p.open.empty()) return;
    Open& top = p.open.back();
    top.data.append(text, length);
    if (text[0] != ' ') top.lastRun.assign(text, length);
}

void OnEnd(void* user, const char*) {
    Parse& p = *static_cast<Parse*>(user);
    Open& top = p.open.back();
    // A leaf keeps its whole text, so that escaped characters and leading blanks come
    // back as they were written; an inner node's text is only the layout between tags.
    top.node->SetText(top.node->GetChildren().empty() ? top.data : top.lastRun);
    p.open.pop_back();
    p.stack->pop_back();
}

// A file of nothing but blanks holds no setting: it stands for a missing one.
bool IsBlank(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return false;
    int c;
    while ((c = std::fgetc(file)) != EOF && std::isspace(c)) {}
    std::fclose(file);
    return c == EOF;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

Settings& Settings::GetInstance() {
    auto& settings = Instance();
    if (!settings) settings.reset(new Settings());
    return *settings;
}

std::unique_ptr<Settings> Settings::Exchange(std::unique_ptr<Settings> settings) {
    Instance().swap(settings);
    return settings;
}

Settings::Settings(const std::string& fileName) : m_loaded(false), m_fileName(fileName) {
    try {
        Load(m_fileName, m_root);
        m_loaded = true;
    } catch (const Error& e) {
        m_root.reset();
        if (IsBlank(m_fileName)) {
            StartOnDefaults("is empty");
            return;
        }
        // Not saved at exit, so the player's file is kept for repair.
        Error::ConstructLogged("The settings file " + m_fileName + " could not be read (" + e.GetMessage() +
                                   "); it is kept as it is and the default settings are used",
                               __FILE__, __LINE__, TARNWICK_STAMP);
    } catch (const Stream::FileError& e) {
        m_root.reset();
        StartOnDefaults("could not be opened (" + e.GetText() + ")");
    }
}

void Settings::StartOnDefaults(const std::string& reason) {
    m_root = XmlNode::Create("SETTINGS");
    m_loaded = true;
    m_recordDefaults = true;
    ExceptionLog::GetInstance().LogWarning("The settings file " + m_fileName + " " + reason +
                                               "; the default settings are used and written to it at exit",
                                           __FILE__, TARNWICK_STAMP, __LINE__);
}

void Settings::RecordDefault(const std::string& key, const std::string& text) {
    if (!m_recordDefaults) return;
    try {
        Node(key, true)->SetText(text);
    } catch (const UnknownKey&) {
        // a key that names no node has no place in the file either
    }
}

Settings::~Settings() {
    if (m_loaded) {
        try {
            Save();
        } catch (...) {
            // at exit there is nobody left to tell
        }
    }
}

void Settings::Load(const std::string& fileName, std::shared_ptr<XmlNode>& target) {
    Stream file;
    file.Open(fileName, Stream::ReadMode);
    std::vector<char> data(static_cast<size_t>(std::max(0L, file.GetSize())));
    if (!data.empty()) file.ReadWrite(data.data(), data.size());
    file.Close();

    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) throw std::bad_alloc();
    Parse parse{&target, &m_stack, {}};
    XML_SetUserData(parser, &parse);
    XML_SetElementHandler(parser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser, &OnText);
    const XML_Status status = XML_Parse(parser, data.data(), static_cast<int>(data.size()), XML_TRUE);
    std::string failure;
    if (status != XML_STATUS_OK)
        failure = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    m_stack.clear();
    if (!failure.empty()) {
        target.reset();
        throw TARNWICK_ERROR(Error, failure);
    }
}

void Settings::Save() {
    if (!m_root) return; // never replace a file that could not be read
    AtomicFile::Write(m_fileName, [this](Stream& file) { m_root->Write(file, 0); });
}

std::shared_ptr<XmlNode> Settings::Node(const std::string& key, bool create) {
    if (key.empty() || !m_root) throw UnknownKey();
    return m_root->Find(key.substr(1), create);
}

const std::string& Settings::Value(const std::string& key) {
    if (key.empty() || !m_root) throw UnknownKey();
    return m_root->GetValue(key.substr(1));
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    try {
        return static_cast<float>(std::atof(Value(key).c_str()));
    } catch (const UnknownKey&) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(defaultValue));
        RecordDefault(key, text);
        return defaultValue;
    }
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    try {
        return GetIntValue(key);
    } catch (const UnknownKey&) {
        RecordDefault(key, std::to_string(defaultValue));
        return defaultValue;
    }
}

bool Settings::GetBool(const std::string& key, bool defaultValue) {
    try {
        return Lower(Value(key)) == "true";
    } catch (const UnknownKey&) {
        RecordDefault(key, defaultValue ? "true" : "false");
        return defaultValue;
    }
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    try {
        return Value(key);
    } catch (const UnknownKey&) {
        RecordDefault(key, defaultValue);
        return defaultValue;
    }
}

int Settings::GetIntValue(const std::string& key) {
    const double value = std::atof(Value(key).c_str());
    // Truncated toward zero; values beyond int are held at its limits.
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::string Settings::GetValue(const std::string& key) { return Value(key); }

void Settings::SetBool(const std::string& key, bool value) { SetString(key, value ? "true" : "false"); }

void Settings::SetInt(const std::string& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetString(key, text);
}

void Settings::SetString(const std::string& key, const std::string& text) {
    if (!m_root) return; // nothing was read, and nothing will be written
    Node(key, true)->SetText(text);
}

} // namespace Tarnwick
