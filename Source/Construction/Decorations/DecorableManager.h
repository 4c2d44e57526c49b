#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Decorations/DecorationComponent.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class IDecorable;

// The level's decoration manager: the decorations of Decorations.xml, and
// for every decorable (sectors, their windows, fixed sectors, landscaping)
// the decorations whose target its key matches. Once the last milestone is
// reached it dresses the site, once.
class DecorableManager {
public:
    static constexpr const char* FileName = "Data/Configuration/Decorations.xml";
    static constexpr const char* Wildcard = "*";

    // Reads the file when there is one.
    explicit DecorableManager(const std::string& fileName = FileName);
    ~DecorableManager();
    DecorableManager(const DecorableManager&) = delete;
    DecorableManager& operator=(const DecorableManager&) = delete;

    // The decorable's list becomes the decorations its key matches, in file
    // order; one no decoration matches has none and is not registered.
    void RegisterDecorable(IDecorable& decorable);
    void UnregisterDecorable(IDecorable& decorable);
    bool IsDecorableRegistered(const IDecorable& decorable) const;
    // Once: posts message 126 (whose receivers register their decorables
    // again), then puts every registered decorable's decorations on it.
    void DecorateAll();
    bool IsDecorated() const { return m_decorated != 0; }
    // Marks and the decorated flag; decorables register again on load.
    void Serialize(Tarnwick::Serializer& serializer);

    const std::vector<std::unique_ptr<DecorationComponent>>& GetDefinitions() const { return m_definitions; }
    const std::vector<DecorationComponent*>* FindRegistration(const IDecorable& decorable) const;
    size_t GetRegistrationCount() const { return m_registrations.size(); }
    // The index of the id, entered when new.
    int32_t IdIndex(const std::string& id);

    void OnDecoration(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnSpecificInfo(const Tarnwick::Zobrel::AttributeMap& attributes);

private:
    std::vector<int32_t> SplitKey(const std::string& key);

    std::vector<std::unique_ptr<DecorationComponent>> m_definitions;
    std::vector<std::string> m_ids;
    std::map<const IDecorable*, std::vector<DecorationComponent*>> m_registrations;
    uint8_t m_decorated = 0;
    // What the last DECORATION element said.
    int32_t m_kind = 2;
    float m_ratio = 0.0f;
    std::vector<int32_t> m_target;
    int32_t m_layout = DecorationComponent::NoLayout;
};

} // namespace Build
