#pragma once
// A game save as the game's model reads one: the header with its marks
// switch, the save order's model blocks (engine frame, projects, actors with
// their brains, named actors, the profile, the building manager, the budget,
// the input mode, the time and the flags) and a block of object references of every chain. A
// damaged save must fail with one of the stream's own errors; a save that
// loads must save and load again, and write the same bytes each time after.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/JobElement.h"
#include "Core/GameTime.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveOrder.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "FuzzSupport.h"
#include "IBrain.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "SequenceManager.h"

namespace FuzzChecks {
namespace GameSaveCase {

using Build::GameSerializer;
using Element = std::shared_ptr<Build::JobElement>;

class Brain : public Tarnwick::IBrain {
public:
    explicit Brain(Tarnwick::BaseActor* actor) : IBrain(actor, "FuzzBrain") {}
    void HandleMessage(const Tarnwick::Message&) override {}
};

// Jobs with three levels of children each, by position; owners are not owned.
struct Node : Build::JobElement {
    Node(uint32_t p, const Element& o) : position(p), owner(o) {}
    void OnStart() override {}
    void OnFinish() override {}
    Element GetOwner() const override { return owner.lock(); }
    uint32_t position;
    std::weak_ptr<Build::JobElement> owner;
    std::vector<Element> children;
};

inline Element MakeNode(uint32_t position, Element owner, int depth) {
    auto node = std::make_shared<Node>(position, owner);
    if (depth > 0)
        for (uint32_t i = 0; i < 2; ++i) node->children.push_back(MakeNode(i, node, depth - 1));
    return node;
}

// What a level holds besides the engine's actors.
struct World {
    std::map<std::string, Tarnwick::BaseActor*> named;
    Build::PlayerProfile profile;
    Build::GameTime time, hourMark;
    int mode = 1, layer = 4;
    uint8_t flags[3] = {0, 0, 0};
    std::vector<Tarnwick::BaseActor*> actorRefs = std::vector<Tarnwick::BaseActor*>(2);
    std::vector<Element> subTasks = std::vector<Element>(2);
    Element task;
    std::string text;
};

inline std::vector<Element>& Jobs() {
    static std::vector<Element> jobs = {MakeNode(0, nullptr, 3), MakeNode(1, nullptr, 3)};
    return jobs;
}

// Factories and look-ups every case shares.
inline void Install() {
    static const bool installed = [] {
        Build::ActorExFactory::GetInstance().Register(
            "FakeActor", typeid(Tarnwick::Fakes::FakeActor), [](const std::string& model) -> Tarnwick::BaseActor* {
                auto* engine = static_cast<Tarnwick::Fakes::FakeEngine*>(Tarnwick::EngineProvider::GetEngine());
                return engine->Add(std::make_unique<Tarnwick::Fakes::FakeActor>(model));
            });
        Build::BrainFactory::GetInstance().Register("FuzzBrain", [](Tarnwick::BaseActor* a) { return new Brain(a); });
        Build::ReferenceLookups& l = Build::ReferenceLookups::Get();
        l.jobPosition = [](const Build::JobElement& e) { return static_cast<const Node&>(e).position; };
        l.childPosition = l.jobPosition;
        l.jobAt = [](uint32_t p) { return p < Jobs().size() ? Jobs()[p] : Element(); };
        l.childAt = [](const Element& owner, uint32_t p) {
            auto& children = static_cast<Node&>(*owner).children;
            return p < children.size() ? children[p] : Element();
        };
        return true;
    }();
    (void)installed;
}

inline void Transfer(GameSerializer& s, World& w, Tarnwick::Fakes::FakeEngine& engine) {
    Build::SaveOrder order;
    order.Set(Build::SaveOrder::EngineState, [](GameSerializer& s) { s.SerializeEngineState(); });
    auto projects = [](GameSerializer& s) { Build::ProjectManager::GetInstance().Serialize(s); };
    order.Set(Build::SaveOrder::ProjectManagerAfterEngine, projects);
    order.Set(Build::SaveOrder::ProjectManagerBeforeVersion53, projects);
    order.Set(Build::SaveOrder::ActorList, [&](GameSerializer& s) { Build::SaveBlocks::ActorList(s, engine); });
    order.Set(Build::SaveOrder::ActorBrains, [&](GameSerializer& s) { Build::SaveBlocks::ActorBrains(s, engine); });
    order.Set(Build::SaveOrder::NamedActors, [&](GameSerializer& s) { Build::SaveBlocks::NamedActors(s, w.named); });
    order.Set(Build::SaveOrder::Profile, [&](GameSerializer& s) { w.profile.Serialize(s); });
    order.Set(Build::SaveOrder::BuildingManager,
              [](GameSerializer& s) { Build::BuildingConstruction::BuildingManager::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::Budget, [](GameSerializer& s) { Build::Budget::GetInstance().Serialize(s); });
    order.Set(Build::SaveOrder::CurrentInputMode, [&](GameSerializer& s) { s.SerializeInt(w.mode); });
    order.Set(Build::SaveOrder::GameTime, [&](GameSerializer& s) {
        w.time.Serialize(s);
        w.hourMark.Serialize(s);
    });
    order.Set(Build::SaveOrder::LandscapingFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[0]); });
    order.Set(Build::SaveOrder::LockFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[1]); });
    order.Set(Build::SaveOrder::ReplayFlag, [&](GameSerializer& s) { s.SerializeByte(w.flags[2]); });
    order.Set(Build::SaveOrder::DisplayedLayer, [&](GameSerializer& s) { s.SerializeInt(w.layer); });
    // The references stand where the owners of jobs and workers will save theirs.
    order.Set(Build::SaveOrder::TaskMaster, [&](GameSerializer& s) {
        for (Tarnwick::BaseActor*& actor : w.actorRefs) s.SerializeWorkerRef(actor);
        for (Element& subTask : w.subTasks) s.SerializeSubTaskRef(subTask);
        s.SerializeTaskRef(w.task);
        s.SerializeCEGUIString(w.text);
    });
    order.Run(s);
}

// Loads the whole save; false when it was refused.
inline bool Load(const std::string& path, World& world, Tarnwick::Fakes::FakeEngine& engine) {
    GameSerializer s;
    try {
        uint32_t version = 0;
        s.Open(path, Tarnwick::Stream::ReadMode, version);
        Build::SaveHeader header;
        header.Read(s);
        Transfer(s, world, engine);
        s.Close();
        return true;
    } catch (const Tarnwick::Stream::FileError&) {
    } catch (const Tarnwick::Serializer::InvalidStream&) {
    } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {
    } catch (const std::exception& e) {
        FuzzSupport::Finding(std::string("a load failed with a foreign exception: ") + e.what());
    }
    s.SetFailed();
    try {
        s.Close();
    } catch (...) {}
    return false;
}

inline std::vector<uint8_t> Save(const std::string& path, World& world, Tarnwick::Fakes::FakeEngine& engine) {
    {
        GameSerializer s;
        uint32_t version = Build::SaveHeader::Version;
        s.Open(path, Tarnwick::Stream::WriteMode, version);
        Build::SaveHeader{Build::SaveHeader::GameSave, "level001", ""}.Write(s, true);
        Transfer(s, world, engine);
        s.Close();
    }
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
    if (f) std::fclose(f);
    return bytes;
}

inline void ClearLevel(Tarnwick::Fakes::FakeEngine& engine) {
    Build::BuildingConstruction::BuildingManager::DeleteInstance();
    Tarnwick::SequenceManager::GetInstance().Clear();
    engine.UnregisterAllActors();
    engine.Purge();
}

} // namespace GameSaveCase

inline void CheckGameSave(const uint8_t* data, size_t size) {
    using namespace GameSaveCase;
    Install();
    Tarnwick::Fakes::ScopedEngine scope;
    Tarnwick::Fakes::FakeEngine& engine = scope.engine;
    struct Cleanup {
        Tarnwick::Fakes::FakeEngine& engine;
        ~Cleanup() {
            ClearLevel(engine);
            Build::Budget::DestroyInstance();
            Build::ProjectManager::DestroyInstance();
        }
    } cleanup{engine};

    const std::string input = FuzzSupport::WriteInput("input.sav", data, size);
    World world;
    if (!Load(input, world, engine)) return;
    const std::string again = FuzzSupport::PathOf("again.sav");
    std::vector<uint8_t> first = Save(again, world, engine);
    ClearLevel(engine);
    World reloaded;
    FuzzSupport::Check(Load(again, reloaded, engine), "a saved game does not load again");
    FuzzSupport::Check(Save(again, reloaded, engine) == first, "a reloaded game saves other bytes");
}

} // namespace FuzzChecks
