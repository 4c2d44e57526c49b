/*
 * Hangs load and tool meshes on the bodies that show the actors, and owns them until they are
 * detached or the service ends. The constructor puts two callbacks into the shared ActorServices,
 * so callers there need not know this class, and the address of a mesh serves as its handle.
 * Attach prefers a target of the body and turns to a vehicle model's named point when there is
 * none.
 */
#include "Core/Scene/LoadMeshes.h"
#include <algorithm>
#include <optional>
#include "Entities/ActorServices.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "Graphics/Actor.h"
#include "Graphics/Mesh.h"

namespace Build {

namespace {

// The vehicle model's named point of that name, in the body's own space.
std::optional<Tarnwick::Vector3D<float>> NamedPoint(Tarnwick::BaseActor& actor, const std::string& name) {
    if (!dynamic_cast<Vehicle*>(&actor)) return std::nullopt;
    const auto* names = std::begin(VehicleAttachments::Names);
    const auto* found = std::find(names, std::end(VehicleAttachments::Names), name);
    if (found == std::end(VehicleAttachments::Names)) return std::nullopt;
    const VehicleAttachments::Model& model = VehicleAttachments::GetInstance().Get(actor.GetModelName());
    // A name's index in Names is also the index of its point in the model, so both tables must
    // keep the same order.
    const auto& point = model[size_t(found - names)];
    if (!point || point->invariant) return std::nullopt;
    return point->position;
}

void Unhang(Tarnwick::Graphics::Mesh& mesh) {
    // The parent holds a plain pointer, so it must let go of the mesh before the mesh is deleted.
    if (Tarnwick::Graphics::SceneGraphNode* parent = mesh.GetParent()) parent->RemoveChild(&mesh);
    mesh.ReleaseEntity();
}

} // namespace

Tarnwick::Graphics::Actor* LoadMeshes::BodyOf(Tarnwick::BaseActor& actor) {
    if (auto* vehicle = dynamic_cast<Vehicle*>(&actor))
        return dynamic_cast<Tarnwick::Graphics::Actor*>(vehicle->GetBody());
    return dynamic_cast<Tarnwick::Graphics::Actor*>(&actor);
}

LoadMeshes::LoadMeshes() {
    ActorServices& services = ActorServices::Get();
    services.attachMesh = [this](Tarnwick::BaseActor& actor, const std::string& mesh, const std::string& attach) {
        return Attach(actor, mesh, attach);
    };
    services.detachMesh = [this](Tarnwick::BaseActor&, void* handle) { Detach(handle); };
}

LoadMeshes::~LoadMeshes() {
    ActorServices& services = ActorServices::Get();
    services.attachMesh = nullptr;
    services.detachMesh = nullptr;
    for (auto& mesh : m_meshes) Unhang(*mesh);
}

void* LoadMeshes::Attach(Tarnwick::BaseActor& actor, const std::string& mesh, const std::string& attach) {
    Tarnwick::Graphics::Actor* body = BodyOf(actor);
    if (!body) return nullptr;
    auto node = std::make_unique<Tarnwick::Graphics::Mesh>();
    if (!node->SetMesh(mesh)) {
        node->ReleaseEntity();
        return nullptr;
    }
    const auto& targets = body->GetTargets();
    const bool target = std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.name == attach; });
    const std::optional<Tarnwick::Vector3D<float>> point = target ? std::nullopt : NamedPoint(actor, attach);
    // A named point is set as a position on a plain child; without one the name goes to
    // AttachNode, known as a target or not.
    if (point) {
        body->AddChild(node.get());
        node->SetPosition(Tarnwick::Graphics::Point3(point->x, point->y, point->z));
    } else {
        body->AttachNode(node.get(), attach);
    }
    // Growing the vector moves the owning pointers and not the meshes, so handles already given
    // out stay valid.
    m_meshes.push_back(std::move(node));
    return m_meshes.back().get();
}

Tarnwick::Graphics::Mesh* LoadMeshes::Find(void* handle) const {
    auto found = std::find_if(m_meshes.begin(), m_meshes.end(), [handle](const auto& m) { return m.get() == handle; });
    return found == m_meshes.end() ? nullptr : found->get();
}

void LoadMeshes::Detach(void* handle) {
    // The handle is compared as an address and not followed, so one whose mesh is gone does no
    // harm.
    auto found = std::find_if(m_meshes.begin(), m_meshes.end(), [handle](const auto& m) { return m.get() == handle; });
    if (found == m_meshes.end()) return;
    Unhang(**found);
    m_meshes.erase(found);
}

} // namespace Build
