/*
 * Sorts the level's catalogue models into available and waiting lists and moves them as dates pass
 * or names are called. The list a locked model waits on follows from its unlock kind, and the
 * available list from its model kind. Messages drive the dated openings, while the calls by name
 * come from outside. The lists hold bare pointers, so a model has to be removed before it is
 * destroyed.
 */
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include <algorithm>
#include <stdexcept>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Catalogues/ModelBase.h"
#include "Messenger.h"

namespace Build {

namespace {
// The registries alive, newest last: one may go before a newer one, so the
// current one is always the newest still alive.
std::vector<AvailabilityRegistry*>& Alive() {
    static std::vector<AvailabilityRegistry*> alive;
    return alive;
}

size_t KeyIndex(int32_t key) {
    // Valid keys are 0 to 2; both -1 and 3 throw before they can index an array.
    if (key < 0 || size_t(key) >= AvailabilityRegistry::KindCount)
        throw std::out_of_range("A catalogue model of key " + std::to_string(key) + ", which is none");
    return size_t(key);
}

size_t KeyIndex(const ModelBase& model) { return KeyIndex(model.GetModelKind()); }

void Append(AvailabilityRegistry::Models& list, ModelBase& model) {
    // Models are compared by address, so adding the same one twice leaves a single entry.
    if (std::find(list.begin(), list.end(), &model) == list.end()) list.push_back(&model);
}

bool Matches(const ModelBase& model, const std::string& name) {
    return name == AvailabilityRegistry::AllModels || model.MatchesName(name);
}
} // namespace

AvailabilityRegistry::AvailabilityRegistry() {
    Alive().push_back(this);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AvailabilityRegistry::~AvailabilityRegistry() {
    auto& alive = Alive();
    // The registry may stand anywhere in the list. If an older one goes while a newer lives, the
    // newer stays current; if the newest goes, the one before it becomes current again.
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

AvailabilityRegistry* AvailabilityRegistry::GetCurrent() { return Alive().empty() ? nullptr : Alive().back(); }

AvailabilityRegistry::Models* AvailabilityRegistry::WaitingListOf(const ModelBase& model) {
    // The list is worked out from the unlock kind at the time of the call. A waiting model whose
    // kind is to change must therefore be removed before the change and added again after it, or
    // its pointer stays on the former list.
    switch (model.GetUnlockKind()) {
    case ModelBase::OnDemand: return &m_generalWaiting;
    case ModelBase::ByDate: return &m_waiting[KeyIndex(model)];
    default: return nullptr;
    }
}

void AvailabilityRegistry::Add(ModelBase& model) {
    if (!model.IsLocked()) return Append(m_available[KeyIndex(model)], model);
    if (Models* waiting = WaitingListOf(model)) Append(*waiting, model);
    model.SetRegistered(true);
}

void AvailabilityRegistry::Remove(ModelBase& model) {
    model.SetRegistered(false);
    // Removing from a list that does not hold the model does nothing, so both lists can be tried
    // whatever the lock state.
    if (Models* waiting = WaitingListOf(model)) waiting->remove(&model);
    m_available[KeyIndex(model)].remove(&model);
}

void AvailabilityRegistry::Unlock(ModelBase& model) {
    if (Models* waiting = WaitingListOf(model)) waiting->remove(&model);
    // The lists are settled before the message goes out, so a receiver already finds the model
    // among the available ones.
    Append(m_available[KeyIndex(model)], model);
    model.Unlock();
}

void AvailabilityRegistry::UnlockByName(int32_t key, const std::string& name) {
    for (Models* list : {&m_generalWaiting, &m_waiting[KeyIndex(key)]}) {
        // The matches are gathered first because the second loop takes them off the list being
        // walked. The kind is compared as well, since the general list mixes all keys: "all" for
        // key 1 takes only the vehicles from it.
        std::vector<ModelBase*> chosen;
        for (ModelBase* model : *list)
            if (model->GetModelKind() == key && Matches(*model, name)) chosen.push_back(model);
        for (ModelBase* model : chosen) {
            model->Unlock();
            list->remove(model);
            Append(m_available[size_t(key)], *model);
        }
    }
}

// CanBeLocked is not asked here; a caller that has to respect it asks CanLock first. A dated model
// goes back to its dated list, so the next CheckDates at or past its date opens it again: one
// dated 3600 and locked at 7200 reopens with the next hour message.
void AvailabilityRegistry::LockByName(int32_t key, const std::string& name) {
    Models& available = m_available[KeyIndex(key)];
    std::vector<ModelBase*> chosen;
    for (ModelBase* model : available)
        if (model->GetModelKind() == key && Matches(*model, name)) chosen.push_back(model);
    for (ModelBase* model : chosen) {
        model->Lock();
        if (Models* waiting = WaitingListOf(*model)) Append(*waiting, *model);
        available.remove(model);
    }
}

bool AvailabilityRegistry::CanLock(int32_t key, const std::string& name) const {
    for (const ModelBase* model : m_available[KeyIndex(key)])
        if (model->MatchesName(name) && !model->CanBeLocked()) return false;
    return true;
}

void AvailabilityRegistry::CheckDates(const GameTime& now) {
    // Due models leave their lists only after the walk, as removing one during it would invalidate
    // the iterator in use. A date equal to the present time counts as reached.
    std::vector<ModelBase*> due;
    for (Models& waiting : m_waiting)
        for (ModelBase* model : waiting)
            if (now.GetSeconds() >= model->GetUnlockDate().GetSeconds()) {
                model->Unlock();
                due.push_back(model);
            }
    for (ModelBase* model : due) {
        if (Models* waiting = WaitingListOf(*model)) waiting->remove(model);
        Append(m_available[KeyIndex(*model)], *model);
    }
}

bool AvailabilityRegistry::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_TIME_CHANGED;
}

void AvailabilityRegistry::HandleMessage(const Tarnwick::Message& message) {
    // The level's start carries no time of its own here, so time 0 is used, which opens the models
    // dated 0 before the first hour passes.
    if (message.GetId() == MSG_LEVEL_STARTED)
        CheckDates(GameTime(0));
    else if (auto* time = dynamic_cast<const TimeMessage*>(&message))
        CheckDates(time->GetTime());
}

} // namespace Build
