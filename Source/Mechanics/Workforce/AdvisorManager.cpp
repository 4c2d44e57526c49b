#include "Mechanics/Workforce/AdvisorManager.h"
#include "Messenger.h"

namespace Build {

void AdvisorManager::Subscribe() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (!messenger.IsSubscribed(this)) messenger.Subscribe(this);
}

void AdvisorManager::Unsubscribe() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

} // namespace Build
