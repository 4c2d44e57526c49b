/*
 * Transfers the engine's actors, their brains, a map of named actors and the excavation area, with
 * the same function serving both directions. An actor's index ties the first two blocks together:
 * brain entries carry no actor name or id, so the actor list has to be read before the brains.
 * Counts that are read go through RequireCount with the least size of an entry before their loop
 * starts. Data that does not fit ends in Refuse, and the code after such a call relies on it not
 * returning.
 */
#include "Core/Save/SaveBlocks.h"
#include <memory>
#include "BaseActor.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "IBrain.h"
#include "IEngine.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"

namespace Build {

namespace {
// The least an actor entry and a brain entry take: three lengths, one length.
constexpr uint64_t ActorEntryBytes = 12;
constexpr uint64_t BrainEntryBytes = 4;
// A name's length and an actor id, four bytes each.
constexpr uint64_t NamedEntryBytes = 8;
} // namespace

// Probes indices from 0 until the engine throws DataNotYetAvailable: with three actors, index 3
// throws and the answer is 3. The counter lives outside the try block so that it survives the
// exception.
int SaveBlocks::ActorCount(Tarnwick::IEngine& engine) {
    int count = 0;
    try {
        for (;; ++count) engine.GetActorByIndex(count);
    } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {}
    return count;
}

void SaveBlocks::ActorList(GameSerializer& s, Tarnwick::IEngine& engine) {
    s.Mark("VectorCollection");
    uint32_t count = s.IsWriting() ? uint32_t(ActorCount(engine)) : 0;
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (uint32_t i = 0; i < count; ++i) {
            Tarnwick::BaseActor* actor = engine.GetActorByIndex(int(i));
            std::string name = actor->GetName();
            std::string type = ActorExFactory::GetTypeName(*actor);
            std::string model = actor->GetModelName();
            // Checked before this actor's first string goes out; the count and the earlier actors
            // are already in the stream by then.
            if (type.empty()) throw Tarnwick::Serializer::InvalidStream("The actor " + name + " has no saved type");
            s.ReadWriteString(name);
            s.ReadWriteString(type);
            s.ReadWriteString(model);
            actor->Serialize(s);
        }
    } else {
        // The count is checked before the engine's present actors are unregistered, so a refused
        // count leaves them in place.
        s.RequireCount(count, ActorEntryBytes, "actors");
        engine.UnregisterAllActors();
        for (uint32_t i = 0; i < count; ++i) {
            std::string name, type, model;
            s.ReadWriteString(name);
            s.ReadWriteString(type);
            s.ReadWriteString(model);
            ActorExFactory::CheckNames(s, model, "");
            Tarnwick::BaseActor* actor = nullptr;
            try {
                actor = ActorExFactory::Create(type, model, "", true);
            } catch (const ActorExFactory::NotAValidActorName& e) {
                s.Refuse(e.GetMessage() + " for the actor " + name);
            } catch (...) {
                s.SetFailed();
                throw;
            }
            actor->SetName(name);
            // The new actor must stand at the index it had when written, because the brain block
            // finds it by that index. The third entry read, for instance, has to answer 2.
            if (engine.GetActorIndex(actor) != int(i)) s.Refuse("The actor " + name + " is not in its place");
            actor->Serialize(s);
        }
    }
    s.Mark("EndVectorCollection");
}

void SaveBlocks::ActorBrains(GameSerializer& s, Tarnwick::IEngine& engine) {
    s.Mark("SerializeActorBrains");
    const uint32_t actors = uint32_t(ActorCount(engine));
    uint32_t count = actors;
    s.SerializeInt(count);
    if (s.IsReading()) {
        if (count != actors) s.Refuse(std::to_string(count) + " brains for " + std::to_string(actors) + " actors");
        s.RequireCount(count, BrainEntryBytes, "brains");
    }
    for (uint32_t i = 0; i < count; ++i) {
        Tarnwick::BaseActor* actor = engine.GetActorByIndex(int(i));
        Tarnwick::IBrain* brain = actor->GetBrain();
        // Stays empty when reading, to be filled from the stream, and when writing an actor that
        // has no brain.
        std::string type = s.IsWriting() && brain ? brain->GetTypeName() : std::string();
        s.ReadWriteString(type);
        if (s.IsWriting()) {
            if (brain) brain->Serialize(s);
            continue;
        }
        if (type.empty()) {
            actor->SetBrain(nullptr);
            continue;
        }
        // Owns the brain until SetBrain takes it over, so an exception while its data is read does
        // not leak it.
        std::unique_ptr<Tarnwick::IBrain> made;
        try {
            made.reset(BrainFactory::Make(type, actor));
        } catch (const BrainFactory::NotAValidBrainName& e) {
            s.Refuse(e.GetMessage());
        } catch (...) {
            s.SetFailed();
            throw;
        }
        if (!made) s.Refuse("The brain " + type + " was not made");
        made->Serialize(s);
        // The brain is attached to its actor before Activate runs, and only after its own data has
        // been read.
        Tarnwick::IBrain* read = actor->SetBrain(made.release());
        // A brain that handles material reads the handling of the actor's
        // model, which a damaged stream may name wrongly.
        try {
            read->Activate();
        } catch (const Tarnwick::Error& e) {
            s.Refuse("The brain " + type + " of an actor whose model it cannot read (" + e.GetMessage() + ")");
        } catch (const Tarnwick::Stream::FileError& e) {
            s.Refuse("The brain " + type + " of an actor whose model it cannot read (" + e.what() + ")");
        }
    }
}

void SaveBlocks::NamedActors(GameSerializer& s, std::map<std::string, Tarnwick::BaseActor*>& actors) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(actors.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [name, actor] : actors) {
            // Map keys are const and the transfer takes a modifiable string, hence the copy.
            std::string key = name;
            s.ReadWriteString(key);
            s.SerializeActorRef(actor);
        }
    } else {
        s.RequireCount(count, NamedEntryBytes, "named actors");
        actors.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::string name;
            s.ReadWriteString(name);
            // The reference may be queued with the address of this map slot and filled in only
            // when the stream is closed. Slots of a std::map keep their address as others are
            // added, but the caller must keep the map and its entries alive until then.
            s.SerializeActorRef(actors[name]);
        }
    }
    s.Mark("EndMapCollection");
}

void SaveBlocks::ExcavationArea(GameSerializer& s) {
    BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
    std::shared_ptr<Build::ExcavationArea> area = manager.GetExcavationArea();
    // The byte is inverted: 0 means an area follows, 1 means none. Reading a 1 returns early and
    // leaves the manager's area as it was.
    uint8_t none = area ? 0 : 1;
    s.SerializeByte(none);
    if (none > 1) s.Refuse("The excavation's presence byte " + std::to_string(none));
    if (none) return;
    if (s.IsWriting()) return area->Serialize(s);
    auto read = std::make_shared<Build::ExcavationArea>();
    read->Serialize(s);
    // Both copies are of one area: copies that disagree are a damaged save.
    if (area && !read->HoldsTheSameAs(*area)) s.Refuse("An excavation unlike the building manager's");
    // Reached only when reading. If the manager held no area, nothing was compared and the one
    // just read is installed as it is.
    manager.SetExcavationArea(read);
}

} // namespace Build
