#pragma once
#include "Core/Messages/EmptyMessage.h"

namespace Build {

// One pointer-sized value; what it points to depends on the id.
class PointerMessage : public EmptyMessage {
public:
    PointerMessage(unsigned id, void* value) : EmptyMessage(id), m_value(value) {}

    void* GetValue() const { return m_value; }
    template <class T>
    T* GetValueAs() const {
        return static_cast<T*>(m_value);
    }

private:
    void* m_value;
};

} // namespace Build
