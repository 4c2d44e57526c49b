#pragma once
#include <list>
#include <map>
#include <memory>
#include <vector>
#include "IReceiver.h"
#include "Message.h"
#include "MessengerError.h"

namespace Tarnwick {

// Carries numbered messages to the receivers interested in them, highest
// priority first, equal priorities in subscription order. Re-entrant: receivers
// may post, defer, subscribe and unsubscribe (themselves included) while a
// message is being dispatched. Not thread-safe.
class Messenger {
public:
    static Messenger& GetInstance();

    // Throws MessengerError when the receiver is already subscribed.
    void Subscribe(IReceiver* receiver);
    // Throws MessengerError when the receiver is not subscribed.
    void Unsubscribe(IReceiver* receiver);
    bool IsSubscribed(IReceiver* receiver) const;
    // Every receiver subscribed now, in subscription order.
    const std::vector<IReceiver*>& GetSubscribers() const { return m_subscribers; }

    // Calls every interested receiver before returning, then delivers what was
    // deferred during that dispatch.
    void Post(Message& message);
    // Delivered once the message being dispatched now has reached all of its
    // receivers; outside any dispatch, posted at once.
    void PostDeferred(std::shared_ptr<Message> message);

    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

private:
    using ReceiverList = std::list<IReceiver*>;

    // One walk over a receiver list in progress. `current` is the receiver being
    // called; when its entry is removed meanwhile, `current` moves on to the
    // entry that followed and `advanced` tells the walk not to step again.
    struct Walk {
        ReceiverList* list;
        ReceiverList::iterator current;
        bool advanced;
        Walk* outer; // the walk this one runs inside, or null
    };

    // Ids below this have their list also in a table by id, so that a post
    // finds it without a map look-up; the game's ids are small.
    static constexpr unsigned DirectIds = 1024;

    Messenger() = default;
    ~Messenger() = default;

    ReceiverList& BuildReceiverList(unsigned id);
    void Dispatch(const Message& message, ReceiverList& list);
    void DeliverDeferred(Message& message);
    // Drops the message's dispatch-stack entries and whatever is still queued under it.
    void Forget(Message& message) noexcept;
    static void Insert(ReceiverList& list, IReceiver* receiver, unsigned id);

    std::vector<unsigned> m_builtIds; // in order of first use
    std::vector<IReceiver*> m_subscribers;
    std::map<unsigned, ReceiverList> m_lists;
    std::map<Message*, std::list<std::shared_ptr<Message>>> m_deferred;
    std::vector<Message*> m_dispatchStack; // innermost last
    std::vector<ReceiverList*> m_direct;   // by id, below DirectIds; null while not built
    Walk* m_innermostWalk = nullptr;
};

// Shortcut for Messenger::GetInstance().Post(message).
void PostMessage(Message& message);

} // namespace Tarnwick
