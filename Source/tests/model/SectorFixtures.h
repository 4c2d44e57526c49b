#pragma once
// Shared pieces of the sector tests: a project made current for the test,
// sector types from attribute lists, and a recorder of posted messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>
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

} // namespace SectorFixtures
