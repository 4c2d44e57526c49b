#pragma once
// The actors of the game's scene as a level's save holds them, read without a
// scene: each record (the scene actor's fields, the engine actor, the mesh and
// the animation, then the worker's, tool's or spout's own part) is transferred
// field by field as the game's classes do, into a fake game actor. What only
// a window shows (mesh materials, animation times, transforms) is kept as read
// and written back unchanged; the machines are the model's own classes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Crane.h"
#include "Entities/Vehicle.h"
#include "fakes/FakeGameActor.h"

namespace FuzzChecks::GameSaveCase {

// The scene actor's record around the engine actor; the versions are the game
// classes' own gates.
struct SceneRecord {
    static constexpr uint32_t GuidingTimeVersion = 45;

    bool pauseNextMove = false, hidden = false, floorFrozen = false, offFloors = false, guiding = false;
    int32_t trafficSegment = -1, guidingTime = 0;
    int16_t floor = 0;
    bool registered = false, materialsChanged = false, visible = true, loop = false;
    std::vector<std::string> materials;
    float animationTime = 0;
    std::array<float, 16> transform{};
    std::array<float, 3> feet{};
    uint32_t attacherKey = 0;

    void Serialize(Tarnwick::Serializer& s, Tarnwick::BaseActor& actor) {
        s.Mark("ActorEx");
        s.SerializeByte(pauseNextMove);
        s.SerializeInt(trafficSegment);
        s.SerializeByte(hidden);
        s.SerializeByte(floorFrozen);
        s.ReadWrite16(floor);
        s.SerializeByte(offFloors);
        s.SerializeByte(guiding);
        if (s.GetVersion() >= GuidingTimeVersion) s.SerializeInt(guidingTime);
        actor.Tarnwick::BaseActor::Serialize(s);
        s.Mark("Mesh");
        s.SerializeByte(registered);
        s.SerializeByte(materialsChanged);
        if (materialsChanged) {
            uint32_t count = uint32_t(materials.size());
            s.SerializeInt(count);
            if (s.IsReading()) {
                s.RequireCount(count, 4, "mesh materials");
                materials.assign(count, std::string());
            }
            for (std::string& material : materials) s.ReadWriteString(material);
        }
        s.Mark("SceneGraphNode");
        s.SerializeByte(visible);
        s.Mark("EndSceneGraphNode");
        s.Mark("EndMesh");
        s.Mark("Actor");
        if (actor.GetCurrentAnimation() != Tarnwick::BaseActor::NoAnimation) {
            s.SerializeByte(loop);
            s.SerializeInt(animationTime);
        }
        for (float& value : transform) s.SerializeInt(value);
        for (float& value : feet) s.SerializeInt(value);
        s.Mark("AnimationAttacher");
        s.SerializeInt(attacherKey);
        s.Mark("EndAnimationAttacher");
        s.Mark("EndActor");
        s.Mark("EndActorEx");
    }
};

// A scene actor of no part of its own, or a discharge spout with its top floor.
class SceneActor : public Build::Fakes::FakeGameActor {
public:
    SceneActor(const std::string& typeName, const std::string& model) : FakeGameActor(typeName, model) {}
    void Serialize(Tarnwick::Serializer& s) override {
        const bool spout = typeName == Build::ActorExFactory::TypeNames[Build::ActorExFactory::DischargeSpoutRow];
        if (spout && s.GetVersion() >= Build::SaveVersion::DischargeSpoutTopFloor) s.ReadWrite16(topFloor);
        record.Serialize(s, *this);
        if (!spout) return;
        s.Mark("DischargeSpout");
        s.ReadWrite16(reserved);
        s.Mark("EndDischargeSpout");
    }
    SceneRecord record;
    int16_t topFloor = 0, reserved = 0;
};

// A worker's body: the scene actor, then his flags and the machine and tools
// he names.
class SceneWorker : public Build::Fakes::FakeWorkerActor {
public:
    static constexpr uint32_t IndicatorVersion = 48, SpareByteVersion = 60, ToolReturnedVersion = 63,
                              MustLeaveVersion = 65, RejoinVersion = 77;

    explicit SceneWorker(const std::string& model) : FakeWorkerActor(model) {}
    void Serialize(Tarnwick::Serializer& s) override {
        record.Serialize(s, *this);
        Build::GameSerializer& game = Build::GameSerializer::Of(s);
        const uint32_t version = s.GetVersion();
        s.Mark("Worker");
        bool available = IsAvailableFlag();
        s.SerializeByte(available);
        if (s.IsReading()) SetAvailableFlag(available);
        if (version <= SpareByteVersion) s.SerializeByte(spare);
        if (version >= IndicatorVersion) s.SerializeByte(indicator);
        const bool driving = version >= Build::SaveVersion::DriverReferences;
        const bool tools = version >= Build::SaveVersion::ToolReferences;
        if (driving) game.SerializeVehicleRef(vehicle);
        if (tools) {
            game.SerializeToolRef(tool);
            game.SerializeToolRef(carriedTool);
        }
        for (int reference = tools ? 3 : driving ? 1 : 0; reference < 3; ++reference) {
            uint32_t none = Tarnwick::Serializer::NullId;
            s.SerializeInt(none);
            if (s.IsReading() && none != Tarnwick::Serializer::NullId)
                s.Refuse("A worker's vehicle or tool, which a save of this version cannot name,");
        }
        s.SerializeByte(seated);
        s.SerializeByte(holding);
        if (s.IsReading() && seated && !driving) s.Refuse("A seated worker without his machine");
        if (s.IsReading() && holding && !tools) s.Refuse("A worker holding a tool the save does not name");
        if (version >= ToolReturnedVersion) s.SerializeByte(toolReturned);
        if (version >= MustLeaveVersion) s.SerializeByte(mustLeave);
        s.SerializeByte(chief);
        if (version >= RejoinVersion) {
            s.SerializeByte(waiting);
            s.SerializeByte(rejoining);
        }
        s.Mark("WorkerEnd");
    }
    SceneRecord record;
    Tarnwick::BaseActor *vehicle = nullptr, *tool = nullptr, *carriedTool = nullptr;
    bool spare = false, indicator = false, seated = false, holding = false, toolReturned = false, mustLeave = false,
         chief = false, waiting = false, rejoining = false;
};

// A tool: the scene actor, its user and the target it goes back to.
class SceneTool : public Build::Fakes::FakeToolActor {
public:
    explicit SceneTool(const std::string& model) : FakeToolActor(model) {}
    void Serialize(Tarnwick::Serializer& s) override {
        record.Serialize(s, *this);
        s.Mark("Tool");
        Build::GameSerializer::Of(s).SerializeWorkerRef(worker);
        s.ReadWriteString(target);
        if (s.GetVersion() >= Build::SaveVersion::ToolReturned) s.SerializeByte(returned);
        s.Mark("EndTool");
    }
    SceneRecord record;
    std::string target;
};

// Makes the actors of a level's save in the fake engine's list, while it is
// installed: the scene's as the fakes above, the machines as the model's.
class SceneRecordMaker : public Build::ActorExFactory::IMaker {
public:
    SceneRecordMaker() : m_previous(Build::ActorExFactory::GetMaker()) { Build::ActorExFactory::Install(this); }
    ~SceneRecordMaker() override { Build::ActorExFactory::Install(m_previous); }
    SceneRecordMaker(const SceneRecordMaker&) = delete;
    SceneRecordMaker& operator=(const SceneRecordMaker&) = delete;

    Tarnwick::BaseActor* Make(Build::ActorExFactory::Row row, const std::string& model,
                              const std::string& mesh) override {
        using Factory = Build::ActorExFactory;
        auto* engine = static_cast<Tarnwick::Fakes::FakeEngine*>(Tarnwick::EngineProvider::GetEngine());
        // A machine's body is the machine's own, in no list of the engine.
        if (m_makingMachine) return new SceneActor(Factory::TypeNames[row], model);
        switch (row) {
        case Factory::WorkerRow: return engine->Add(std::make_unique<SceneWorker>(model));
        case Factory::ToolRow: return engine->Add(std::make_unique<SceneTool>(model));
        case Factory::VehicleRow: {
            m_makingMachine = true;
            auto machine = std::make_unique<Build::Vehicle>(model);
            m_makingMachine = false;
            return engine->Add(std::move(machine));
        }
        case Factory::CraneRow: return engine->Add(std::make_unique<Build::Crane>(model, mesh));
        default: return engine->Add(std::make_unique<SceneActor>(Factory::TypeNames[row], model));
        }
    }
    // The game's resources are not loaded: every mesh is taken to be there.
    bool HasMesh(const std::string&, const std::string&) const override { return true; }

private:
    Build::ActorExFactory::IMaker* m_previous;
    bool m_makingMachine = false;
};

} // namespace FuzzChecks::GameSaveCase
