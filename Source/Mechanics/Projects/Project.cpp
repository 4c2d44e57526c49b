#include "Mechanics/Projects/Project.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Tools/Error.h"
#include "Tools/ZobrelError.h"
#include "Tools/ZobrelItem.h"

namespace Build {

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

namespace {
template <void (Project::*Read)(const Project::AttributeMap&)>
ZobrelItem* OnElement(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<Project>()->*Read)(attributes);
    return nullptr;
}
} // namespace

Project::Project(const std::string& name) : m_name(name) {}

Project::~Project() = default;

void Project::ReadSectorElement(const AttributeMap& a) { m_pendingDefinitions.emplace_back(a, m_ecologyKeyFactor); }

SectorDefinition& Project::LastDefinition(const char* element) {
    if (m_pendingDefinitions.empty())
        throw TARNWICK_ERROR(Tarnwick::ZobrelError,
                             std::string(element) + " node without a SECTOR node before it in project " + m_name);
    return m_pendingDefinitions.back();
}

void Project::ReadSurfaceElement(const AttributeMap& a) { LastDefinition("SURFACE").SetAreaBounds(a); }

void Project::ReadThicknessElement(const AttributeMap& a) { LastDefinition("THICKNESS").SetThicknessBounds(a); }

void Project::ReadFactorsElement(const AttributeMap& a) { LastDefinition("FACTORS").ReadFactorWeights(a); }

void Project::CreateSectorInfos() {
    for (const SectorDefinition& definition : m_pendingDefinitions)
        m_sectorInfos.push_back(std::make_unique<SectorInfo>(definition.name, definition));
    m_pendingDefinitions.clear();
}

void Project::ReadConnectionElement(const AttributeMap& a) {
    m_connexions.push_back(std::make_unique<SectorConnexion>(*this, a));
}

void Project::ReadSectorTypes(const std::string& fileName) {
    {
        Zobrel reader(this);
        reader.RegisterHandler("SECTOR").function = &OnElement<&Project::ReadSectorElement>;
        reader.RegisterHandler("SURFACE").function = &OnElement<&Project::ReadSurfaceElement>;
        reader.RegisterHandler("THICKNESS").function = &OnElement<&Project::ReadThicknessElement>;
        reader.RegisterHandler("FACTORS").function = &OnElement<&Project::ReadFactorsElement>;
        reader.Read(fileName);
    }
    CreateSectorInfos();
    Zobrel reader(this);
    reader.RegisterHandler("CONNECTION").function = &OnElement<&Project::ReadConnectionElement>;
    reader.Read(fileName);
}

ISectorInfo& Project::AddSectorInfo(std::unique_ptr<ISectorInfo> type) {
    m_sectorInfos.push_back(std::move(type));
    return *m_sectorInfos.back();
}

ISectorInfo* Project::FindSectorInfo(const std::string& name) const {
    for (const auto& type : m_sectorInfos)
        if (type->GetName() == name) return type.get();
    return nullptr;
}

ISectorInfo& Project::GetSectorInfo(const std::string& name) const {
    if (ISectorInfo* type = FindSectorInfo(name)) return *type;
    throw NoSectorInfoWithThisName(name);
}

int32_t Project::GetSectorInfoIndex(const ISectorInfo& type) const {
    for (size_t i = 0; i < m_sectorInfos.size(); ++i)
        if (m_sectorInfos[i].get() == &type) return int32_t(i);
    return 0;
}

bool Project::HoldsSectorInfo(const ISectorInfo& type) const {
    for (const auto& entry : m_sectorInfos)
        if (entry.get() == &type) return true;
    return false;
}

ISectorInfo& Project::GetSectorInfoForIndex(int32_t index) const {
    if (index < 0 || size_t(index) >= m_sectorInfos.size())
        throw TARNWICK_ERROR(Tarnwick::Error,
                             "Project " + m_name + " has no sector type at index " + std::to_string(index));
    return *m_sectorInfos[size_t(index)];
}

void Project::ChangeSectorCount(ISectorInfo& type, int16_t floor, int16_t amount) {
    if (!HoldsSectorInfo(type)) return;
    SectorCounts& counts = type.GetCounts();
    counts.total = int16_t(counts.total + amount);
    counts.byFloor[floor] = int16_t(counts.byFloor[floor] + amount);
}

void Project::GetConnexions(const ISectorInfo& type, std::list<const SectorConnexion*>& out) const {
    for (const auto& connexion : m_connexions)
        if (connexion->LinksInfo(type)) out.push_back(connexion.get());
}

void Project::GetConnexionsBetween(const ISectorInfo& a, const ISectorInfo& b,
                                   std::list<const SectorConnexion*>& out) const {
    for (const auto& connexion : m_connexions)
        if (connexion->Links(a, b)) out.push_back(connexion.get());
}

} // namespace Build
