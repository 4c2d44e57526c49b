/*
 * Answers an architect's questions from plain public fields that a test can set beforehand, and
 * turns its requests for input modes into lines of text in one shared list, so a test can compare
 * both their content and their order. Sector types live in a list owned by the fake; adding,
 * copying, finding and removing them really changes that list, while the notices about added types
 * and floors are just written down. Alongside this, a message counter subscribes itself for its
 * own lifetime, and a small helper writes the XML files and hands back their paths.
 */
#pragma once
// A stand-in for the game around the architect: the level's depths and floors, a
// project holding sector types, and a record of the input modes asked for.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Sectors/SectorInfo.h"
#include "IReceiver.h"
#include "Message.h"
#include "Messenger.h"
#include "TestFiles.h"
#include "Tools/Error.h"

namespace Build {
// A forward declaration is enough, since the fake just stores and returns a pointer and never
// looks inside.
class TaskMaster;
}

namespace ArchitectFakes {

// The ids of names the construction files gave; ValueNotFoundError for others.
inline int32_t SetId(const std::string& name) { return Build::NameRegistry::ChoiceSets().GetId(name, false); }
inline int32_t OptionId(const std::string& name) { return Build::NameRegistry::Options().GetId(name, false); }
inline int32_t ValueId(const std::string& name) { return Build::NameRegistry::Values().GetId(name, false); }

class Services : public Build::IArchitectServices {
public:
    bool AreMaterialsEnabled() const override { return materials; }
    int16_t GetHardRockDepth() const override { return hardRock; }
    int16_t GetGroundWaterDepth() const override { return groundWater; }
    int16_t GetGroundFloor() const override { return ground; }
    int16_t GetLowestFloor() const override { return lowest; }
    int16_t GetPlannedTopFloor() const override { return plannedTop; }
    Build::TaskMaster* GetTaskMaster() const override { return taskMaster; }

    // Searches in the order of adding, so of two types with the same name the earlier one is
    // returned.
    Build::ISectorInfo& GetSectorInfo(const std::string& name) override {
        for (auto& type : types)
            if (type->GetName() == name) return *type;
        throw TARNWICK_ERROR(Tarnwick::Error, "NoSectorInfoWithThisName " + name);
    }
    // Adds no line to calls and does not check whether the name is taken. The returned reference
    // stays good until the type is removed, because the list holds pointers to separately
    // allocated objects.
    Build::ISectorInfo& AddSectorTypeCopy(Build::ISectorInfo& type, const std::string& newName) override {
        types.push_back(std::make_unique<Copy>(newName, type));
        return *types.back();
    }
    // Matches by address, not by name, so a namesake stays. The object is destroyed here: the
    // caller's reference is dead afterwards, and so is the target of any copy made from a removed
    // base type. A type that is not in the list changes nothing.
    void RemoveSectorInfo(Build::ISectorInfo& type) override {
        types.remove_if([&](const std::unique_ptr<Build::ISectorInfo>& t) { return t.get() == &type; });
    }
    // Records the notice without storing the type, which is already in the list if it came from
    // AddSectorTypeCopy or AddType.
    void OnSectorTypeAdded(Build::ISectorInfo& type) override { calls.push_back("added " + type.GetName()); }
    void RemoveSectorTypeFromFloors(Build::ISectorInfo& type) override {
        calls.push_back("removed from floors " + type.GetName());
    }

    // The parts are joined by single spaces: "dig", 2 and 3 give "scouring dig 2 3".
    void EnterScouringMode(const std::string& name, int16_t value, int32_t number) override {
        calls.push_back("scouring " + name + " " + std::to_string(value) + " " + std::to_string(number));
    }
    // The untyped pointer is tested for null and nothing more, so the record tells whether a type
    // was given, not which one.
    void EnterSectorMode(void* type) override { calls.push_back(type ? "sector type" : "sector none"); }
    void EnterZoneMode(void*) override { calls.push_back("zone"); }
    void EnterFacilityPlacement(int32_t value) override { calls.push_back("facility " + std::to_string(value)); }
    void EnterCranePlacement(const std::string& model, const std::string& name, int32_t value) override {
        calls.push_back("crane " + model + " " + name + " " + std::to_string(value));
    }
    void EnterItemPlacement(int32_t a, int16_t b) override {
        calls.push_back("item " + std::to_string(a) + " " + std::to_string(b));
    }
    void OnMoveCrane(Tarnwick::BaseActor*, const Tarnwick::Vector3D<short>& block,
                     const Tarnwick::Vector3D<float>&) override {
        // Just the block's x is kept; calls that differ in actor, y, z or exact position leave the
        // same line.
        calls.push_back("move crane " + std::to_string(block.x));
    }

    // Puts a real SectorInfo in the list, with a default definition apart from the factor weights.
    Build::ISectorInfo& AddType(const std::string& name, std::map<int32_t, float> weights = {}) {
        Build::SectorDefinition definition;
        definition.factorWeights = std::move(weights);
        types.push_back(std::make_unique<Build::SectorInfo>(name, definition));
        return *types.back();
    }

    // A player's copy of a type: it stands for the type's own type and gives
    // the name of the type it was copied from.
    class Copy : public Build::ISectorInfo {
    public:
        // Copying a copy goes straight to the underlying type but keeps the nearer name: with B
        // copied from A and C from B, C's target is A while its base type name is "B".
        Copy(const std::string& name, Build::ISectorInfo& from)
            : ISectorInfo(name), m_target(from.GetTarget()), m_from(from.GetName()) {}
        Tarnwick::UnicodeString GetText() const override { return {}; }
        const Build::SectorDefinition& GetDefinition() const override { return m_target.GetDefinition(); }
        const Build::SectorCounts& GetCounts() const override { return m_target.GetCounts(); }
        // The counts are the target's own, so a change made through a copy shows in the base type
        // and in its other copies.
        Build::SectorCounts& GetCounts() override { return m_target.GetCounts(); }
        bool IsAlias() const override { return true; }
        const Build::SectorInfo& GetTarget() const override { return m_target; }
        Build::SectorInfo& GetTarget() override { return m_target; }
        std::string GetBaseTypeName() const override { return m_from; }

    private:
        // Not owned: the target must outlive every copy that refers to it.
        Build::SectorInfo& m_target;
        std::string m_from;
    };

    bool materials = true;
    int16_t hardRock = 100, groundWater = 100;
    int16_t ground = 0, lowest = -2, plannedTop = 4;
    Build::TaskMaster* taskMaster = nullptr;
    std::list<std::unique_ptr<Build::ISectorInfo>> types;
    // One sequence for all recorded requests, oldest first; the wording is what tests compare, so
    // changing a prefix changes their expectations.
    std::vector<std::string> calls;
};

// Counts the messages of the ids it is given, while it lives.
class Recorder : public Tarnwick::IReceiver {
public:
    // The ids are in place before the messenger learns of this object. It is registered by
    // address, which the destructor takes back.
    explicit Recorder(std::vector<unsigned> ids) : m_ids(std::move(ids)) {
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    }
    ~Recorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // Counts whatever it is handed without checking the id; the choice is made by IsInterestedIn.
    // An id's entry starts at zero on its first message.
    void HandleMessage(const Tarnwick::Message& message) override { ++counts[message.GetId()]; }
    bool IsInterestedIn(unsigned id) const override {
        for (unsigned i : m_ids)
            if (i == id) return true;
        return false;
    }
    std::map<unsigned, int> counts;

private:
    std::vector<unsigned> m_ids;
};

// The three construction files of a test, written into a temporary folder.
struct Files {
    TestFiles::TempDir dir;
    // The rules get their root element here, so a test passes bare choice sets; the other two
    // texts are written as they are and need a root of their own. The paths are returned as
    // finishings, rules, key factors, which is not the order of the parameters.
    Build::Architect::Files Write(const std::string& rules, const std::string& keyFactors = "<K/>",
                                  const std::string& finishings = "<F/>") {
        dir.Write("finishings.xml", finishings);
        dir.Write("rules.xml", "<R>" + rules + "</R>");
        dir.Write("keyfactors.xml", keyFactors);
        return {dir.File("finishings.xml"), dir.File("rules.xml"), dir.File("keyfactors.xml")};
    }
};

// The least rules file an architect accepts: a "foundation" choice set.
inline const char* const FoundationSet = R"(
<CHOICESET name="foundation">
  <OPTION name="depth"><VALUE name="1"/><VALUE name="2" default="true"/><VALUE name="3"/><VALUE name="5"/></OPTION>
  <OPTION name="groundWaterPullDown"><VALUE name="nothing" default="true"/><VALUE name="wells"/></OPTION>
  <OPTION name="groundLinkage"><VALUE name="slab" default="true"/><VALUE name="piles"/></OPTION>
</CHOICESET>)";

} // namespace ArchitectFakes
