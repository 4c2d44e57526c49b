/*
 * Collects event connections and cuts them together, on request or at destruction.
 */
#include "Graphics/GUIEventSubscriber.h"
#include <CEGUI/BoundSlot.h>

namespace Tarnwick {

GUIEventSubscriber::~GUIEventSubscriber() { DisconnectAll(); }

void GUIEventSubscriber::AddConnection(const CEGUI::Event::Connection& connection) {
    m_connections.push_back(connection);
}

void GUIEventSubscriber::DisconnectAll() {
    // A connection may be empty or already cut elsewhere; both kinds are skipped.
    for (CEGUI::Event::Connection& connection : m_connections)
        if (connection.isValid() && connection->connected()) connection->disconnect();
    m_connections.clear();
}

} // namespace Tarnwick
