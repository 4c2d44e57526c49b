#include "Messenger.h"
#include <algorithm>

namespace Tarnwick {

Messenger& Messenger::GetInstance() {
    static Messenger instance;
    return instance;
}

void Messenger::Insert(ReceiverList& list, IReceiver* receiver, unsigned id) {
    const float priority = receiver->GetPriority(id);
    auto place = list.begin();
    // Written as "not >=" so that a NaN on either side stops the walk too.
    while (place != list.end() && (*place)->GetPriority(id) >= priority) ++place;
    list.insert(place, receiver);
}

void Messenger::Subscribe(IReceiver* receiver) {
    if (IsSubscribed(receiver))
        throw TARNWICK_ERROR(MessengerError, "Unable to register an already registered receiver");
    m_subscribers.push_back(receiver);
    // By index: a receiver asked here could post a new id and grow the vector.
    for (size_t i = 0; i < m_builtIds.size(); ++i) {
        const unsigned id = m_builtIds[i];
        if (receiver->IsInterestedIn(id)) Insert(m_lists.find(id)->second, receiver, id);
    }
}

void Messenger::Unsubscribe(IReceiver* receiver) {
    auto subscriber = std::find(m_subscribers.begin(), m_subscribers.end(), receiver);
    if (subscriber == m_subscribers.end())
        throw TARNWICK_ERROR(MessengerError, "Unable to unsubscribe : receiver is not subscribed");
    m_subscribers.erase(subscriber);
    // The receiver is not asked about its interest here: it is often being
    // destroyed, and a base-class answer could leave a dangling entry behind.
    for (auto& [id, list] : m_lists) {
        auto entry = std::find(list.begin(), list.end(), receiver);
        if (entry == list.end()) continue;
        for (Walk* walk = m_innermostWalk; walk; walk = walk->outer) {
            if (walk->list == &list && walk->current == entry) {
                ++walk->current;
                walk->advanced = true;
            }
        }
        list.erase(entry);
    }
}

bool Messenger::IsSubscribed(IReceiver* receiver) const {
    return std::find(m_subscribers.begin(), m_subscribers.end(), receiver) != m_subscribers.end();
}

Messenger::ReceiverList& Messenger::BuildReceiverList(unsigned id) {
    if (id < m_direct.size() && m_direct[id]) return *m_direct[id];
    auto found = m_lists.find(id);
    if (found != m_lists.end()) return found->second;
    // Built aside so that a receiver throwing from its answers leaves no half list.
    ReceiverList list;
    for (size_t i = 0; i < m_subscribers.size(); ++i) {
        IReceiver* receiver = m_subscribers[i];
        if (receiver->IsInterestedIn(id)) Insert(list, receiver, id);
    }
    m_builtIds.reserve(m_builtIds.size() + 1);
    if (id < DirectIds && id >= m_direct.size()) m_direct.resize(id + 1, nullptr);
    // Map entries keep their address: the table points into the map.
    ReceiverList& built = m_lists.emplace(id, std::move(list)).first->second;
    m_builtIds.push_back(id);
    if (id < DirectIds) m_direct[id] = &built;
    return built;
}

void Messenger::Dispatch(const Message& message, ReceiverList& list) {
    // Lists are never removed and std::list keeps its iterators across inserts
    // and other erases, so one look-up serves the whole walk; entries inserted
    // after the current one are reached.
    Walk walk{&list, list.begin(), false, m_innermostWalk};
    m_innermostWalk = &walk;
    struct Pop {
        Walk*& innermost;
        Walk* outer;
        ~Pop() { innermost = outer; }
    } pop{m_innermostWalk, walk.outer};
    // The position is kept in a register and published for Unsubscribe before
    // each call; it is read back only when an unsubscription moved it.
    for (auto entry = walk.current; entry != list.end();) {
        walk.current = entry;
        (*entry)->HandleMessage(message);
        if (walk.advanced) {
            walk.advanced = false;
            entry = walk.current;
        } else {
            ++entry;
        }
    }
}

void Messenger::DeliverDeferred(Message& message) {
    // The queue is found again each time: a receiver may post this very message
    // again, and that inner post delivers and erases the queue itself.
    for (;;) {
        auto queue = m_deferred.find(&message);
        if (queue == m_deferred.end()) return;
        if (queue->second.empty()) {
            m_deferred.erase(queue);
            return;
        }
        std::shared_ptr<Message> next = std::move(queue->second.front());
        queue->second.pop_front();
        Dispatch(*next, BuildReceiverList(next->GetId()));
    }
}

void Messenger::Forget(Message& message) noexcept {
    m_dispatchStack.erase(std::remove(m_dispatchStack.begin(), m_dispatchStack.end(), &message), m_dispatchStack.end());
    if (!m_deferred.empty()) m_deferred.erase(&message);
}

void Messenger::Post(Message& message) {
    // The table first, inline: a post of a small id whose list exists calls nothing else.
    const unsigned id = message.GetId();
    ReceiverList& list = id < m_direct.size() && m_direct[id] ? *m_direct[id] : BuildReceiverList(id);
    m_dispatchStack.push_back(&message);
    try {
        Dispatch(message, list);
        if (!m_deferred.empty()) DeliverDeferred(message);
    } catch (...) {
        // The dispatch is over: nothing may be delivered into, or deferred
        // under, this message any more.
        Forget(message);
        throw;
    }
    // Most posts are not nested and defer nothing: their entry is the only one.
    if (m_dispatchStack.size() == 1 && m_dispatchStack.back() == &message && m_deferred.empty())
        m_dispatchStack.pop_back();
    else
        Forget(message);
}

void Messenger::PostDeferred(std::shared_ptr<Message> message) {
    if (m_dispatchStack.empty()) {
        Post(*message);
        return;
    }
    BuildReceiverList(message->GetId());
    m_deferred[m_dispatchStack.back()].push_back(std::move(message));
}

void PostMessage(Message& message) { Messenger::GetInstance().Post(message); }

} // namespace Tarnwick
