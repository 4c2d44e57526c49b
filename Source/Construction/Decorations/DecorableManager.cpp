/*
 * Matches decorable objects with decorations defined in an XML file and places them once. The
 * constructor reads the definitions: a DECORATION element leaves its kind, ratio, layout and
 * target in members, and the SPECIFIC_INFO after it builds the component from them. Decorables
 * then register, which collects the components whose target matches their key, and DecorateAll
 * places what is registered at that time. Ids are compared as indices into one shared list, used
 * for targets and keys alike.
 */
#include "Construction/Decorations/DecorableManager.h"
#include <cstdlib>
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Decorations/LegoDecoration.h"
#include "Construction/Decorations/ParticleDecoration.h"
#include "Core/Messages/MessageIds.h"
#include "Message.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

const char* const KindNames[] = {"lego", "particle", "end"};
const char* const LayoutNames[] = {"center", "borders", "end"};

const std::string& Attribute(const Attributes& attributes, const char* name) {
    // Static because a reference is returned; an absent attribute reads like an empty one.
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

Tarnwick::ZobrelItem* OnDecorationElement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& a) {
    reader->GetOwner<DecorableManager>()->OnDecoration(a);
    return nullptr;
}

Tarnwick::ZobrelItem* OnSpecificInfoElement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& a) {
    reader->GetOwner<DecorableManager>()->OnSpecificInfo(a);
    return nullptr;
}

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    // Start may equal the size, where substr still gives an empty string. For "a;;b;" the result
    // is a and b, as empty pieces are dropped.
    while (start <= text.size()) {
        const size_t end = text.find(';', start);
        const std::string id = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!id.empty()) ids.push_back(id);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ids;
}

} // namespace

DecorableManager::DecorableManager(const std::string& fileName) {
    // Goes in before the file is read, so the wildcard has index 0 whatever ids follow.
    m_ids.push_back(Wildcard);
    // A missing file is no error: there are just no definitions, and no decorable will match.
    if (!Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(fileName))) return;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("DECORATION").function = &OnDecorationElement;
    reader.RegisterHandler("SPECIFIC_INFO").function = &OnSpecificInfoElement;
    reader.Read(fileName);
}

DecorableManager::~DecorableManager() {
    // Registrations hold plain pointers to components that m_definitions owns, so they go first.
    m_registrations.clear();
    m_ids.clear();
}

int32_t DecorableManager::IdIndex(const std::string& id) {
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id) return int32_t(i);
    // An id met for the first time is added, including one from a decorable's key. Entries are
    // never reordered, so indices handed out earlier keep their meaning.
    m_ids.push_back(id);
    return int32_t(m_ids.size() - 1);
}

std::vector<int32_t> DecorableManager::SplitKey(const std::string& key) {
    std::vector<int32_t> indices;
    for (const std::string& id : SplitIds(key)) indices.push_back(IdIndex(id));
    return indices;
}

void DecorableManager::OnDecoration(const Attributes& attributes) {
    m_kind = Toolbox::GetEnumFromString(KindNames, Attribute(attributes, "type"));
    // atof gives 0 for an absent or unreadable ratio.
    m_ratio = float(std::atof(Attribute(attributes, "appearance_ratio").c_str()));
    auto layout = attributes.find("layout");
    // Without a layout attribute, the layout of the previous DECORATION stays in force.
    if (layout != attributes.end()) m_layout = Toolbox::GetEnumFromString(LayoutNames, layout->second);
    m_target = SplitKey(Attribute(attributes, "target_decorable_id"));
}

void DecorableManager::OnSpecificInfo(const Attributes& attributes) {
    DecorationTarget target{m_target, 0};
    std::unique_ptr<DecorationComponent> definition;
    if (m_kind == DecorationComponent::LegoKindOfDecoration)
        definition =
            std::make_unique<LegoDecoration>(m_layout, m_ratio, target, Attribute(attributes, "component_to_place"));
    else if (m_kind == DecorationComponent::ParticleKindOfDecoration)
        definition =
            std::make_unique<ParticleDecoration>(m_layout, m_ratio, target, Attribute(attributes, "particle_script"));
    // A kind that is neither lego nor particle builds nothing and is passed over.
    if (definition) m_definitions.push_back(std::move(definition));
    // A target serves one SPECIFIC_INFO; the next needs a DECORATION of its own.
    m_target.clear();
}

void DecorableManager::RegisterDecorable(IDecorable& decorable) {
    // The decorable's address becomes the map key and DecorateAll calls through it, so a decorable
    // must be unregistered before it is destroyed.
    const std::vector<int32_t> key = SplitKey(decorable.GetDecorationKey());
    std::vector<DecorationComponent*> matching;
    for (const auto& definition : m_definitions)
        if (definition->GetTarget().Matches(key)) matching.push_back(definition.get());
    // Registering again replaces the list: a decorable never gets a decoration twice.
    if (matching.empty())
        m_registrations.erase(&decorable);
    else
        m_registrations[&decorable] = std::move(matching);
}

void DecorableManager::UnregisterDecorable(IDecorable& decorable) { m_registrations.erase(&decorable); }

bool DecorableManager::IsDecorableRegistered(const IDecorable& decorable) const {
    // False also for a decorable that did register but matched no definition.
    return m_registrations.count(&decorable) != 0;
}

const std::vector<DecorationComponent*>* DecorableManager::FindRegistration(const IDecorable& decorable) const {
    auto found = m_registrations.find(&decorable);
    // The pointer leads into the map, so it must not be kept once that decorable registers again
    // or unregisters.
    return found == m_registrations.end() ? nullptr : &found->second;
}

void DecorableManager::DecorateAll() {
    // One pass per game, also after loading, since the flag is saved. Decorables registered later
    // are not placed by this function.
    if (m_decorated) return;
    Tarnwick::Message changed(MSG_DECORATION_CHANGED);
    Tarnwick::Messenger::GetInstance().Post(changed);
    for (auto& [decorable, definitions] : m_registrations)
        for (DecorationComponent* definition : definitions) definition->Place(*const_cast<IDecorable*>(decorable));
    // Set last, so a Place that throws leaves the flag clear.
    m_decorated = 1;
}

void DecorableManager::Serialize(Tarnwick::Serializer& s) {
    s.Mark("DecorableManager_Begin");
    // Only the flag is saved; registrations have to be made again after loading.
    s.SerializeByte(m_decorated);
    if (s.IsReading() && m_decorated > 1)
        s.Refuse("A decorated flag " + std::to_string(m_decorated) + ", which is no switch,");
    s.Mark("DecorableManager_End");
}

} // namespace Build
