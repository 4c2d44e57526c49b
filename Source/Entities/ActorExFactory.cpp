/*
 * Translates between actor type names and table rows, and has the installed maker build the actor
 * of a row. SaveActor and LoadActor are a pair: three strings and then the actor's own section, in
 * the same order on both sides. Loading goes through CheckNames and Create before the actor reads
 * its section.
 */
#include "Entities/ActorExFactory.h"
#include "BaseActor.h"
#include "Entities/IActorEx.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"

namespace Build {

namespace {
// Not owned here: Install only swaps the pointer, so the maker has to outlive its use or be
// replaced with null.
ActorExFactory::IMaker* g_maker = nullptr;
}

// The order has to match the Row enum, because FindRow turns the index straight into a Row. The
// comparison is case-sensitive.
const std::array<const char*, ActorExFactory::RowCount> ActorExFactory::TypeNames = {
    "ActorBuilding", "Animation",           "Vehicle",     "Worker", "ActorEx", "Crane", "CraneSub",
    "Tool",          "ActorDischargeSpout", "ActorHoister"};

ActorExFactory::NotAValidActorName::NotAValidActorName(const std::string& typeName)
    : Error("Unable to create Actor of type " + typeName, __FILE__, __LINE__, TARNWICK_STAMP) {
    Tarnwick::ExceptionLog::GetInstance().LogWarning("Unable to create Actor of type " + typeName + "\n",
                                                     "ActorFactory", TARNWICK_STAMP, 11);
}

void ActorExFactory::Install(IMaker* maker) { g_maker = maker; }

ActorExFactory::IMaker* ActorExFactory::GetMaker() { return g_maker; }

ActorExFactory::Row ActorExFactory::FindRow(const std::string& typeName) {
    for (size_t row = 0; row < RowCount; ++row)
        if (typeName == TypeNames[row]) return Row(row);
    return RowCount;
}

Tarnwick::BaseActor* ActorExFactory::Create(const std::string& typeName, const std::string& model,
                                            const std::string& mesh, bool registerActor) {
    const Row row = FindRow(typeName);
    // An unknown name, no installed maker and a maker that returns null all end in the same
    // exception.
    Tarnwick::BaseActor* actor = row == RowCount || !g_maker ? nullptr : g_maker->Make(row, model, mesh);
    if (!actor) throw NotAValidActorName(typeName);
    if (registerActor) actor->Register();
    return actor;
}

std::string ActorExFactory::GetTypeName(const Tarnwick::BaseActor& actor) {
    const auto* game = dynamic_cast<const IActorEx*>(&actor);
    return game ? game->GetTypeName() : std::string();
}

void ActorExFactory::CheckNames(Tarnwick::Serializer& serializer, const std::string& model, const std::string& mesh) {
    // Empty names pass this check but still go to the maker's mesh check, which is left out when
    // no maker is installed.
    for (const std::string* name : {&model, &mesh})
        if (!name->empty() && !Tarnwick::Stream::IsPlainFileName(*name))
            serializer.Refuse("The actor name \"" + *name + "\", which is not a plain file name,");
    if (g_maker && !g_maker->HasMesh(model, mesh))
        serializer.Refuse("The actor model \"" + model + "\", whose mesh no resource holds,");
}

void ActorExFactory::SaveActor(Tarnwick::BaseActor& actor, Tarnwick::Serializer& serializer) {
    // The serializer's string call works in both directions and takes a variable it can change,
    // hence the local copies.
    std::string model = actor.GetModelName();
    std::string type = GetTypeName(actor);
    std::string mesh = actor.GetMeshName();
    serializer.ReadWriteString(model);
    serializer.ReadWriteString(type);
    serializer.ReadWriteString(mesh);
    actor.Serialize(serializer);
}

Tarnwick::BaseActor* ActorExFactory::LoadActor(Tarnwick::Serializer& serializer) {
    std::string model, type, mesh;
    serializer.ReadWriteString(model);
    serializer.ReadWriteString(type);
    serializer.ReadWriteString(mesh);
    // Checked before Create, so that the maker is not handed names that were refused.
    CheckNames(serializer, model, mesh);
    Tarnwick::BaseActor* actor = nullptr;
    try {
        // The actor is registered before it reads its own section.
        actor = Create(type, model, mesh, true);
    } catch (const NotAValidActorName& e) {
        // Turns the factory's error into a refused stream. The code below relies on Refuse not
        // returning, since actor is still null here.
        serializer.Refuse(e.GetMessage());
    }
    actor->Serialize(serializer);
    return actor;
}

} // namespace Build
