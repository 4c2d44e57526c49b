#pragma once

namespace Tarnwick {

// A numbered message. Subclasses carry the payload of their id.
class Message {
public:
    explicit Message(unsigned id) : m_id(id) {}
    virtual ~Message() = default;

    unsigned GetId() const { return m_id; }

    // Receivers get the message as const; telling the poster that it was dealt
    // with is allowed anyway. It does not stop the dispatch.
    void SetHandled() const { m_handled = true; }
    bool IsHandled() const { return m_handled; }

private:
    unsigned m_id;
    mutable bool m_handled = false;
};

} // namespace Tarnwick
