#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Core/InfoMessages/AdvisorType.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

class InfoMessage;
class InfoMessageWindow;

// One of the six advisors of the in-game interface, by its type. A stand-in
// until the advisors are built: it has no window, panel, elements or message
// buttons; it keeps the info messages it is given in one list, in the order
// they came, each with its message window, shown at once; paging goes
// through that list. It owns the windows and the extra window they borrow.
class Advisor {
public:
    explicit Advisor(AdvisorType type);
    virtual ~Advisor();
    Advisor(const Advisor&) = delete;
    Advisor& operator=(const Advisor&) = delete;

    AdvisorType GetType() const { return m_type; }
    void SetVisible(bool visible) { (void)visible; }
    bool IsWindowOpen() const { return false; }
    void ShowMessageRoot(bool shown) { (void)shown; }
    // Keeps the message and shows its window; false when it is kept already.
    bool ShowInfoMessage(const std::shared_ptr<InfoMessage>& message);
    // The displayed floor changed.
    void OnFloorChanged(int16_t floor) { (void)floor; }
    void SelectElementMatching(const void* item) { (void)item; }
    // All of them for id -1: each with choices posts message 101, is closed and dropped.
    void RemoveInfoMessages(int32_t id);
    // The message whose window holds the window is answered, closed and dropped.
    void HandleInfoMessageWindow(CEGUI::Window* window);
    // Read: its window hides.
    void ArchiveInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void OpenInfoMessage(const std::shared_ptr<InfoMessage>& message, bool onlyWhenListed);
    bool IsInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const;
    bool IsInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const;
    bool HasPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) const;
    bool HasNextInfoMessage(const std::shared_ptr<InfoMessage>& message) const;
    void ShowPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void ShowNextInfoMessage(const std::shared_ptr<InfoMessage>& message);
    // The vehicles advisor's record of a placed vehicle.
    void RegisterPlacedVehicle(int16_t modelNumber, void* vehicle, int32_t value) {
        (void)modelNumber;
        (void)vehicle;
        (void)value;
    }
    // The messages with their windows, between "SerializeInfoMessages_Begin" and "_End".
    void Serialize(Tarnwick::Serializer& serializer);

    size_t GetInfoMessageCount() const { return m_messages.size(); }
    const std::shared_ptr<InfoMessage>& GetInfoMessageAt(size_t index) const { return m_messages.at(index).message; }
    InfoMessageWindow* FindInfoMessageWindow(const std::shared_ptr<InfoMessage>& message) const;
    const std::string& GetExtraWindowName() const { return m_extraWindow; }

private:
    struct Entry {
        std::shared_ptr<InfoMessage> message;
        std::unique_ptr<InfoMessageWindow> window;
    };
    long Find(const std::shared_ptr<InfoMessage>& message) const;
    void Drop(size_t index);

    AdvisorType m_type;
    std::vector<Entry> m_messages;
    std::string m_extraWindow;
};

} // namespace Build
