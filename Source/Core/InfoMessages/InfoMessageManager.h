#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/InfoMessages/InfoMessageRegistry.h"

namespace Tarnwick {
class Zobrel;
class ZobrelItem;
} // namespace Tarnwick

namespace Build {

class InfoMessage;

// The info message templates of the current project, and the messages sent,
// so that a message is not shown again while an equal one is open or was
// closed too recently.
class InfoMessageManager {
public:
    using AttributeMap = std::map<std::string, std::string>;

    static constexpr const char* File = "Configuration/InfoMessages.xml";
    static constexpr const char* ShowAdvisorKey = "/SETTINGS/GAMEPLAY/HELP/SHOWADVISOR";
    static constexpr int64_t DefaultSendFrequency = 120;

    // Made on first use: reads the show flag and loads the info message file.
    static InfoMessageManager& GetInstance();
    // Deletes the manager; the next use makes a new one.
    static void DestroyInstance();

    // Forgets the templates and the sent messages, then reads the file. A
    // file that fails to read leaves the manager as it was.
    void Load(const std::string& file);
    // A fresh copy of the template; throws ProjectDataError when the file has none.
    std::shared_ptr<InfoMessage> CreateInfoMessage(AdvisorType advisor, int32_t id) const;
    // Appends a copy of each of the advisor's templates, in id order.
    void GetAdvisorMessages(AdvisorType advisor, std::vector<std::shared_ptr<InfoMessage>>& messages) const;
    // Hands the message to its advisor unless it belongs to the other kind of
    // project (tutorial or not), an equal one was sent and not yet forgotten,
    // or advisors show no messages. Answers whether the advisor showed it.
    bool Send(const std::shared_ptr<InfoMessage>& message, bool tutorial);
    // In a project of the tutorial kind given, removes the advisor's messages
    // (of every advisor for AdvisorNone): all of them, or those of the id.
    void HideAllMessages(AdvisorType advisor, bool tutorial);
    void HideMessage(AdvisorType advisor, int32_t id, bool tutorial);

    bool GetShowFlag() const { return m_show; }
    void SetShowFlag(bool show) { m_show = show; }
    const std::string& GetFileName() const { return m_file; }
    int64_t GetSendFrequency() const { return m_sendFrequency; }
    const std::list<std::shared_ptr<InfoMessage>>& GetSentMessages() const { return m_sent; }

    InfoMessageManager(const InfoMessageManager&) = delete;
    InfoMessageManager& operator=(const InfoMessageManager&) = delete;
    ~InfoMessageManager();

private:
    struct Reading;

    InfoMessageManager();
    void Hide(AdvisorType advisor, int32_t id, bool tutorial);

    bool m_show = true;
    std::string m_file;
    std::map<int32_t, std::shared_ptr<InfoMessageRegistry>> m_registries;
    std::shared_ptr<InfoMessage> m_current;
    std::list<std::shared_ptr<InfoMessage>> m_sent;
    int64_t m_sendFrequency = DefaultSendFrequency;
};

} // namespace Build
