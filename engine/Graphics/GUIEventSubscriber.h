#pragma once
#include <CEGUI/Event.h>
#include <vector>

namespace Tarnwick {

// Base of the GUI classes that subscribe to CEGUI events: it holds their
// connections and drops the ones still connected when it dies.
class GUIEventSubscriber {
public:
    GUIEventSubscriber() = default;
    GUIEventSubscriber(const GUIEventSubscriber&) = delete;
    GUIEventSubscriber& operator=(const GUIEventSubscriber&) = delete;
    virtual ~GUIEventSubscriber();

    void AddConnection(const CEGUI::Event::Connection& connection);
    void DisconnectAll();

private:
    std::vector<CEGUI::Event::Connection> m_connections;
};

} // namespace Tarnwick
