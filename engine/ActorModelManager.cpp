#include "ActorModelManager.h"
#include "Animatronics.h"

namespace Tarnwick {

ActorModelManager& ActorModelManager::GetInstance() {
    static ActorModelManager manager;
    return manager;
}

const ActorModelManager::Model* ActorModelManager::Find(const std::string& model) const {
    auto it = m_models.find(model);
    return it == m_models.end() ? nullptr : &it->second;
}

const std::vector<ActorModelManager::Attributes>& ActorModelManager::GetTargets(const std::string& model) const {
    static const std::vector<Attributes> none;
    const Model* m = Find(model);
    return m ? m->targets : none;
}

const ActorModelManager::AttachedTable& ActorModelManager::GetAttachedTable(const std::string& model) const {
    static const AttachedTable none;
    const Model* m = Find(model);
    return m ? m->attached : none;
}

Animatronics* ActorModelManager::GetAnimatronics(const std::string& model) const {
    const Model* m = Find(model);
    return m ? m->animatronics.get() : nullptr;
}

} // namespace Tarnwick
