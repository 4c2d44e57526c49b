#pragma once
#include <cstdint>
#include <memory>
#include "Core/InfoMessages/AdvisorType.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

class InfoMessage;

// One of the six advisors of the in-game interface, by its type. A stand-in
// until the advisors are built: it has no window, shows no info message
// (it answers that it did not), keeps no lists and saves nothing; what the
// interface asks of it does nothing.
class Advisor {
public:
    explicit Advisor(AdvisorType type) : m_type(type) {}
    virtual ~Advisor() = default;

    AdvisorType GetType() const { return m_type; }
    void SetVisible(bool visible) { (void)visible; }
    bool IsWindowOpen() const { return false; }
    void ShowMessageRoot(bool shown) { (void)shown; }
    // Whether the message was shown in the advisor's list.
    bool ShowInfoMessage(const std::shared_ptr<InfoMessage>& message) {
        (void)message;
        return false;
    }
    // The displayed floor changed.
    void OnFloorChanged(int16_t floor) { (void)floor; }
    void SelectElementMatching(const void* item) { (void)item; }
    // All of them for id -1.
    void RemoveInfoMessages(int32_t id) { (void)id; }
    void HandleInfoMessageWindow(CEGUI::Window* window) { (void)window; }
    void ArchiveInfoMessage(const std::shared_ptr<InfoMessage>& message) { (void)message; }
    void OpenInfoMessage(const std::shared_ptr<InfoMessage>& message, bool onlyWhenListed) {
        (void)message;
        (void)onlyWhenListed;
    }
    bool IsInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const {
        (void)message;
        return false;
    }
    bool IsInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const {
        (void)message;
        return false;
    }
    // The vehicles advisor's record of a placed vehicle.
    void RegisterPlacedVehicle(int16_t modelNumber, void* vehicle, int32_t value) {
        (void)modelNumber;
        (void)vehicle;
        (void)value;
    }
    void Serialize(Tarnwick::Serializer& serializer) { (void)serializer; }

private:
    AdvisorType m_type;
};

} // namespace Build
