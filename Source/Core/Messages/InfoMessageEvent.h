#pragma once
#include <memory>
#include "Core/Messages/EmptyMessage.h"

namespace Build {

class InfoMessage;

// An info message shared with the receivers (ids 101 and 102).
class InfoMessageEvent : public EmptyMessage {
public:
    InfoMessageEvent(unsigned id, std::shared_ptr<InfoMessage> message)
        : EmptyMessage(id), m_message(std::move(message)) {}

    const std::shared_ptr<InfoMessage>& GetInfoMessage() const { return m_message; }

private:
    std::shared_ptr<InfoMessage> m_message;
};

} // namespace Build
