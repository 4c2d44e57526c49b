#pragma once
#include <cstdint>
#include "Core/Messages/EmptyMessage.h"

namespace Build {

// An object (or none) and a flag; what the object is depends on the id.
class ObjectMessage : public EmptyMessage {
public:
    ObjectMessage(unsigned id, void* object, int32_t flag) : EmptyMessage(id), m_object(object), m_flag(flag) {}

    void* GetObject() const { return m_object; }
    int32_t GetFlag() const { return m_flag; }

private:
    void* m_object;
    int32_t m_flag;
};

} // namespace Build
