#pragma once
#include "Message.h"

namespace Build {

// A message whose id says everything; the base of the value messages.
class EmptyMessage : public Tarnwick::Message {
public:
    explicit EmptyMessage(unsigned id) : Message(id) {}
    ~EmptyMessage() override = default;
};

} // namespace Build
