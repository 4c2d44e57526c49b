#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarnwick {

class Animatronics;

// What is known of each actor model, read from "Data/Models/Actors/<model>.xml"
// once per model and kept for the whole run: the animation table, the bone
// targets of the graphical actor, the meshes that animations attach and the
// collision-avoidance settings.
class ActorModelManager {
public:
    using Attributes = std::map<std::string, std::string>;
    using TargetList = std::vector<Attributes>; // TARGET elements, in file order
    // ATTACHED elements as three parallel lists: the hash of "when" (an
    // animation name), "what" (a mesh) and "where" (an attachment target).
    struct AttachmentList {
        std::vector<uint32_t> when;
        std::vector<std::string> what, where;
    };
    struct AvoidanceSettings {
        float warningDistance = 0;
        float warningAngle = 0; // radians
        bool noCriticalDistance = false;
        float criticalDistance = 0;
        int32_t weight = 0;
        std::string againstLighter, againstSame, againstHeavier;
    };
    // A model put together in code (tests and tools).
    struct Model {
        std::shared_ptr<Animatronics> animatronics;
        TargetList targets;
        AttachmentList attached;
        AvoidanceSettings steering;
    };

    static constexpr const char* Folder = "Data/Models/Actors";

    static ActorModelManager& GetInstance();

    // Reads every model of the folder.
    void LoadAll();
    // Read on the first request; a read that fails keeps nothing and throws,
    // so that the next request reads again. A name that is not a plain file
    // name is refused.
    Animatronics* GetAnimatronics(const std::string& model);
    // Each read on the first request only: what a failed read had gathered
    // stays, and the error goes to the caller once.
    const TargetList& GetTargets(const std::string& model);
    const AttachmentList& GetAttachments(const std::string& model);
    const AvoidanceSettings& GetSteering(const std::string& model);

    void SetModel(const std::string& name, Model model);
    void Clear();

    static bool IsPlainFileName(const std::string& name);

    ActorModelManager(const ActorModelManager&) = delete;
    ActorModelManager& operator=(const ActorModelManager&) = delete;

private:
    ActorModelManager();
    ~ActorModelManager();

    std::map<std::string, std::shared_ptr<Animatronics>> m_animatronics;
    std::map<std::string, TargetList> m_targets;
    std::map<std::string, AttachmentList> m_attachments;
    std::map<std::string, AvoidanceSettings> m_steering;
};

} // namespace Tarnwick
