#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Build {

// An ordered list of distinct names; a name's id is its position. The game keeps
// five of them for its whole run, so that ids written in a save keep their names.
class NameRegistry {
public:
    // The choice-set, option and value registries begin with these names, in this order.
    enum WellKnownSet : int32_t { NoChoiceSet = 0, StructureSet = 1, ExteriorSet = 2, FoundationSet = 3 };
    enum WellKnownOption : int32_t {
        DepthOption = 0,
        TypeOption = 1,
        GroundWaterPullDownOption = 2,
        GroundLinkageOption = 3,
        ResistanceOption = 4
    };
    enum WellKnownValue : int32_t { TalusValue = 0, WellsValue = 1, NothingValue = 2, PilesValue = 3 };

    static NameRegistry& ChoiceSets();
    static NameRegistry& Options();
    static NameRegistry& Values();
    static NameRegistry& KeyFactors();
    static NameRegistry& Schemas();

    NameRegistry() = default;
    explicit NameRegistry(std::vector<std::string> names);

    // An absent name is appended when create is set; otherwise ValueNotFoundError.
    int32_t GetId(const std::string& name, bool create);
    bool Has(const std::string& name) const;
    // ValueNotFoundError for an id that names nothing.
    const std::string& GetName(int32_t id) const;
    // The name, or the id as text when it names nothing: for error texts.
    std::string Describe(int32_t id) const;

    const std::vector<std::string>& GetNames() const { return m_names; }
    size_t GetCount() const { return m_names.size(); }
    void Replace(std::vector<std::string> names);

private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, int32_t> m_index;
};

} // namespace Build
