#pragma once

namespace Tarnwick {

class Message;

// Something that gets messages from the Messenger. Interest and priority per id
// must not change while subscribed: the messenger asks them once and keeps the
// answer in its sorted lists. The destructor does not unsubscribe; each
// receiver class does that in its own destructor.
class IReceiver {
public:
    virtual ~IReceiver() = default;
    virtual void HandleMessage(const Message& message) = 0;
    // Higher priorities are called first.
    virtual float GetPriority(unsigned id) const {
        (void)id;
        return 0.0f;
    }
    virtual bool IsInterestedIn(unsigned id) const {
        (void)id;
        return true;
    }
};

} // namespace Tarnwick
