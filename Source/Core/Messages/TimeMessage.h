#pragma once
#include "Core/GameTime.h"
#include "Message.h"

namespace Build {

// The current game time, posted once per game hour.
class TimeMessage : public Tarnwick::Message {
public:
    TimeMessage(unsigned id, const GameTime& time) : Message(id), m_time(time) {}

    GameTime GetTime() const { return m_time; }

private:
    GameTime m_time;
};

} // namespace Build
