#pragma once
#include <string>
#include <utility>
#include "Message.h"

namespace Build {

// A message that carries one text: an item panel's registered name (104,
// the item changed its display mode).
class ItemStringMessage : public Tarnwick::Message {
public:
    ItemStringMessage(unsigned id, std::string text) : Message(id), m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace Build
