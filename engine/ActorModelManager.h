#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarnwick {

class Animatronics;

// What is known of each actor model ("Models/Actors/<model>.xml"). The actor
// subsystem reads the files and keeps their tables here, once per model.
class ActorModelManager {
public:
    using Attributes = std::map<std::string, std::string>;
    // Parallel lists of hashed ATTACHED attributes: "when" (an animation),
    // "what" (a mesh) and "where" (an attachment target), with the mesh and
    // target names as written, which the graphical actor attaches by.
    struct AttachedTable {
        std::vector<uint32_t> when, what, where;
        std::vector<std::string> whatNames, whereNames;
    };
    struct Model {
        std::vector<Attributes> targets; // TARGET elements, in file order
        AttachedTable attached;
        std::shared_ptr<Animatronics> animatronics;
    };

    static ActorModelManager& GetInstance();

    // Unknown models have no targets, no attachments and no animation table.
    const std::vector<Attributes>& GetTargets(const std::string& model) const;
    const AttachedTable& GetAttachedTable(const std::string& model) const;
    Animatronics* GetAnimatronics(const std::string& model) const;

    void SetModel(const std::string& model, Model data) { m_models[model] = std::move(data); }
    void Clear() { m_models.clear(); }

private:
    ActorModelManager() = default;
    const Model* Find(const std::string& model) const;

    std::map<std::string, Model> m_models;
};

} // namespace Tarnwick
