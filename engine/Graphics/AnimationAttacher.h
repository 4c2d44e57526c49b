#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Graphics/Mesh.h"

namespace Tarnwick::Graphics {

class Actor;

// The meshes an actor carries while an animation plays (a tool in a hand):
// per animation, keyed by the hash of its name, the meshes and the targets
// they hang at.
class AnimationAttacher {
public:
    static constexpr uint32_t NoKey = 0xdeadbeef;
    using Attachments = std::vector<std::pair<std::string, std::string>>; // mesh, target

    explicit AnimationAttacher(Actor* actor = nullptr) : m_actor(actor), m_key(NoKey) {}
    AnimationAttacher(const AnimationAttacher&) = delete;
    AnimationAttacher& operator=(const AnimationAttacher&) = delete;
    ~AnimationAttacher() { Detach(); }

    // From an actor model's ATTACHED table.
    void Rebuild(Actor* actor, const std::vector<uint32_t>& when, const std::vector<std::string>& what,
                 const std::vector<std::string>& where);
    // Hangs the current key's meshes on the actor.
    void Attach();
    // Takes every attached mesh off and gives its entity back to the pool.
    void Detach();

    uint32_t GetKey() const { return m_key; }
    void SetKey(uint32_t key) { m_key = key; }
    const std::list<Mesh>& GetAttached() const { return m_attached; }
    const std::map<uint32_t, Attachments>& GetTable() const { return m_table; }

private:
    Actor* m_actor;
    std::map<uint32_t, Attachments> m_table;
    std::list<Mesh> m_attached;
    uint32_t m_key;
};

} // namespace Tarnwick::Graphics
