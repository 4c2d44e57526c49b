#pragma once
// Shared pieces of the sector tests: a project made current for the test,
// sector types from attribute lists, and a recorder of posted messages.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorInfo.h"
#include "IReceiver.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Message.h"
#include "Messenger.h"

namespace SectorFixtures {

using Attributes = Build::SectorDefinition::AttributeMap;

// A project that is the current one while it lives.
class CurrentProject : public Build::Project {
public:
    CurrentProject() : Build::Project("Test") { Build::ProjectManager::GetInstance().SetCurrentProject(this); }
    ~CurrentProject() { Build::ProjectManager::GetInstance().SetCurrentProject(nullptr); }

    // A type of the project from the attributes of its SECTOR element; name
    // and category are added when the list lacks them.
    Build::SectorInfo& AddType(const std::string& name, Attributes attributes = {}) {
        attributes.emplace("name", name);
        attributes.emplace("category", "SectorHome");
        auto type = std::make_unique<Build::SectorInfo>(name, Build::SectorDefinition(attributes, 3));
        return static_cast<Build::SectorInfo&>(AddSectorInfo(std::move(type)));
    }
};

// Keeps what the messenger delivers of the given ids while it lives.
class MessageRecorder : public Tarnwick::IReceiver {
public:
    explicit MessageRecorder(std::vector<unsigned> ids, std::function<void(const Tarnwick::Message&)> onMessage = {})
        : m_ids(std::move(ids)), m_onMessage(std::move(onMessage)) {
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    }
    ~MessageRecorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }

    void HandleMessage(const Tarnwick::Message& message) override {
        ids.push_back(message.GetId());
        if (m_onMessage) m_onMessage(message);
    }
    bool IsInterestedIn(unsigned id) const override {
        for (unsigned wanted : m_ids)
            if (wanted == id) return true;
        return false;
    }

    std::vector<unsigned> ids;

private:
    std::vector<unsigned> m_ids;
    std::function<void(const Tarnwick::Message&)> m_onMessage;
};

// Records what the sectors ask of the site while it is installed.
class RecordingServices : public Build::ISectorServices {
public:
    RecordingServices() { Install(this); }
    ~RecordingServices() override { Install(nullptr); }

    void CreateStackedSectors(const std::shared_ptr<Build::Sector>& sector) override {
        stacked.push_back(sector.get());
    }
    void CollectSupplyAreaZones(int16_t, const Build::GridPoint&, Build::RectZone& zone) override {
        zone.AddZone(supplyAreas);
    }
    void RedrawFloorMarks(Build::Sector& sector) override { redrawn.push_back(&sector); }
    void ShowFixedSector(Build::SectorFixed& fixed) override { shown.push_back(&fixed); }
    void RestoreCells(Build::SectorFixed& fixed, const Build::Rectangle& r, Build::SectorCategory category) override {
        restored.push_back({&fixed, r, category});
    }
    void RegisterDecorable(Build::IDecorable& decorable) override { registered.insert(&decorable); }
    void UnregisterDecorable(Build::IDecorable& decorable) override {
        registered.erase(&decorable);
        unregistered.push_back(&decorable);
    }
    bool IsDecorableRegistered(const Build::IDecorable& decorable) const override {
        return registered.count(const_cast<Build::IDecorable*>(&decorable)) != 0;
    }

    struct Restored {
        Build::SectorFixed* fixed;
        Build::Rectangle rectangle;
        Build::SectorCategory category;
    };
    Build::RectZone supplyAreas;
    std::vector<Build::Sector*> stacked, redrawn;
    std::vector<Build::SectorFixed*> shown;
    std::vector<Restored> restored;
    std::set<Build::IDecorable*> registered;
    std::vector<Build::IDecorable*> unregistered;
};

inline Build::RectZone Zone(std::initializer_list<Build::Rectangle> rectangles) {
    Build::RectZone zone;
    for (const Build::Rectangle& r : rectangles) zone.AddRectangle(r);
    return zone;
}

inline std::shared_ptr<Build::Sector> MakeSector(Build::ISectorInfo& type,
                                                 std::initializer_list<Build::Rectangle> cells, int16_t floor = 2) {
    auto sector = std::make_shared<Build::Sector>(&type, floor);
    sector->SetZone(std::make_shared<Build::RectZone>(Zone(cells)));
    return sector;
}

// A fixed sector of the type with its corner at the cell.
inline std::shared_ptr<Build::SectorFixed> MakeFixed(Build::ISectorInfo& type, int16_t x, int16_t z,
                                                     int16_t floor = 2) {
    return std::make_shared<Build::SectorFixed>(type, Build::GridPosition(x, floor, z));
}

} // namespace SectorFixtures
