#pragma once
#include <map>
#include <string>
#include "Mechanics/Logistics/Handlers/ActorModelEx.h"

namespace Build {

// The game parts of the actor models, read once per model name from
// "Models/Actors/<name>.xml" and kept for the whole run.
class ActorModelExRegistry {
public:
    static constexpr const char* Folder = "Data/Models/Actors";

    static ActorModelExRegistry& GetInstance();

    // The model of the name, read from its file on the first request. A name
    // that is not a plain file name is refused.
    const ActorModelEx& Get(const std::string& name);
    // Reads every model file of the folder.
    void LoadAll();
    bool Has(const std::string& name) const { return m_models.count(name) != 0; }
    void Clear() { m_models.clear(); }

    // True for a name that names a file in the models' folder and nothing else.
    static bool IsPlainFileName(const std::string& name);

private:
    ActorModelExRegistry() = default;
    ActorModelEx Read(const std::string& name);

    std::map<std::string, ActorModelEx> m_models;
};

} // namespace Build
