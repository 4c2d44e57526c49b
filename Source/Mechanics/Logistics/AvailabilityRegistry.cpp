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
AvailabilityRegistry* g_current = nullptr;

void Erase(AvailabilityRegistry::Models& list, ModelBase& model) { list.remove(&model); }

size_t KindIndex(const ModelBase& model) {
    const int32_t kind = model.GetModelKind();
    if (kind < 0 || size_t(kind) >= AvailabilityRegistry::KindCount)
        throw std::out_of_range("A catalogue model of kind " + std::to_string(kind) + ", which is none");
    return size_t(kind);
}
} // namespace

AvailabilityRegistry::AvailabilityRegistry() : m_previous(g_current) {
    g_current = this;
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AvailabilityRegistry::~AvailabilityRegistry() {
    if (g_current == this) g_current = m_previous;
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

AvailabilityRegistry* AvailabilityRegistry::GetCurrent() { return g_current; }

AvailabilityRegistry::Models& AvailabilityRegistry::WaitingListOf(const ModelBase& model) {
    return model.GetUnlockKind() == ModelBase::ByDate ? m_waiting[KindIndex(model)] : m_generalWaiting;
}

void AvailabilityRegistry::Add(ModelBase& model) {
    if (model.IsLocked()) {
        Models& waiting = WaitingListOf(model);
        if (std::find(waiting.begin(), waiting.end(), &model) == waiting.end()) waiting.push_back(&model);
        model.SetRegistered(true);
        return;
    }
    Models& available = m_available[KindIndex(model)];
    if (std::find(available.begin(), available.end(), &model) == available.end()) available.push_back(&model);
}

void AvailabilityRegistry::Remove(ModelBase& model) {
    model.SetRegistered(false);
    Erase(WaitingListOf(model), model);
}

void AvailabilityRegistry::Unlock(ModelBase& model) {
    Erase(WaitingListOf(model), model);
    Models& available = m_available[KindIndex(model)];
    if (std::find(available.begin(), available.end(), &model) == available.end()) available.push_back(&model);
    model.Unlock();
}

void AvailabilityRegistry::UnlockKind(int32_t kind, const std::string& name) {
    std::vector<ModelBase*> chosen;
    for (Models* list : {&m_generalWaiting, &m_waiting.at(size_t(kind))})
        for (ModelBase* model : *list)
            if (model->GetModelKind() == kind && (name.empty() || model->MatchesName(name))) chosen.push_back(model);
    for (ModelBase* model : chosen) Unlock(*model);
}

void AvailabilityRegistry::LockKind(int32_t kind, const std::string& name) {
    std::vector<ModelBase*> chosen;
    for (ModelBase* model : m_available.at(size_t(kind)))
        if (name.empty() || model->MatchesName(name)) chosen.push_back(model);
    for (ModelBase* model : chosen) {
        Erase(m_available[size_t(kind)], *model);
        model->Lock();
        Models& waiting = WaitingListOf(*model);
        waiting.push_back(model);
        model->SetRegistered(true);
    }
}

void AvailabilityRegistry::UnlockDue(uint32_t seconds, bool onlyDateZero) {
    for (Models& waiting : m_waiting) {
        std::vector<ModelBase*> due;
        for (ModelBase* model : waiting) {
            const uint32_t date = model->GetUnlockDate().GetSeconds();
            if (onlyDateZero ? date == 0 : date <= seconds) due.push_back(model);
        }
        for (ModelBase* model : due) Unlock(*model);
    }
}

bool AvailabilityRegistry::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_TIME_CHANGED;
}

void AvailabilityRegistry::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_LEVEL_STARTED)
        UnlockDue(0, true);
    else if (auto* time = dynamic_cast<const TimeMessage*>(&message))
        UnlockDue(time->GetTime().GetSeconds(), false);
}

} // namespace Build
