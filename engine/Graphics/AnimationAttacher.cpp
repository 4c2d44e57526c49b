/*
 * Keeps a table from animation key to meshes with their targets, and hangs the current key's
 * meshes on the actor. Attach adds to what is there, so callers detach before changing the key.
 */
#include "Graphics/AnimationAttacher.h"
#include "Graphics/Actor.h"

namespace Tarnwick::Graphics {

void AnimationAttacher::Rebuild(Actor* actor, const std::vector<uint32_t>& when, const std::vector<std::string>& what,
                                const std::vector<std::string>& where) {
    Detach();
    m_actor = actor;
    m_table.clear();
    // The lists run in parallel and end with the shorter of the first two; a missing target
    // becomes an empty name.
    for (size_t i = 0; i < when.size() && i < what.size(); ++i)
        m_table[when[i]].emplace_back(what[i], i < where.size() ? where[i] : std::string());
}

void AnimationAttacher::Attach() {
    auto entry = m_table.find(m_key);
    if (!m_actor || entry == m_table.end()) return;
    for (const auto& [mesh, target] : entry->second) {
        m_attached.emplace_back();
        Mesh& attached = m_attached.back();
        attached.SetMesh(mesh);
        // The actor receives the element's address, so elements must stay in place while more are
        // added.
        m_actor->AttachNode(&attached, target);
    }
}

void AnimationAttacher::Detach() {
    for (Mesh& mesh : m_attached) {
        if (m_actor) m_actor->RemoveChild(&mesh);
        mesh.ReleaseEntity();
    }
    m_attached.clear();
}

} // namespace Tarnwick::Graphics
