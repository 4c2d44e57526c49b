#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Tarnwick {
class BaseActor;
namespace Graphics {
class Actor;
class Mesh;
} // namespace Graphics
} // namespace Tarnwick

namespace Build {

// The loads and held tools the game shows on its actors: a mesh hung on a
// carrier (a worker's hands, a truck's body) while it carries or holds, at the named target of
// its body (a bone's) or, for a vehicle, at its model's named point. It owns
// every mesh it hangs, so that a load outliving its carrier's body is never
// reached through it; installed as the actors' attach and detach service
// while it exists.
class LoadMeshes {
public:
    LoadMeshes();
    ~LoadMeshes();
    LoadMeshes(const LoadMeshes&) = delete;
    LoadMeshes& operator=(const LoadMeshes&) = delete;

    // The handle of the mesh shown; null when the actor has no body in the
    // scene or the mesh cannot be made.
    void* Attach(Tarnwick::BaseActor& actor, const std::string& mesh, const std::string& attach);
    // A handle this service did not give (or gave back already) is ignored.
    void Detach(void* handle);
    const std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>>& GetMeshes() const { return m_meshes; }
    // The mesh of a handle this service gave and has not taken back; null otherwise.
    Tarnwick::Graphics::Mesh* Find(void* handle) const;

    // The body that shows the actor: a vehicle's own body, else the actor
    // itself; null when it has none in the scene.
    static Tarnwick::Graphics::Actor* BodyOf(Tarnwick::BaseActor& actor);

private:
    std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>> m_meshes;
};

} // namespace Build
