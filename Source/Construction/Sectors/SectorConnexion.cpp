#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorAttributes.h"
#include "Mechanics/Projects/Project.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

namespace Build {

using namespace SectorAttributes;

namespace {
constexpr const char* ConnexionSource = "Source/Construction/SectorConnexion";

ISectorInfo& Resolve(const Project& project, const std::string& name) {
    if (ISectorInfo* type = project.FindSectorInfo(name)) return *type;
    throw Toolbox::ConversionError(name, ConnexionSource, __LINE__, TARNWICK_STAMP);
}
} // namespace

SectorConnexion::SectorConnexion(const Project& project, const Tarnwick::Zobrel::AttributeMap& a)
    : m_project(&project) {
    const std::string* a0 = Find(a, "sector_a");
    m_sectorA = &Resolve(project, a0 ? *a0 : std::string());
    if (const std::string* b = Find(a, "sector_b")) m_sectorB = &Resolve(project, *b);
    const std::string* typeText = Find(a, "type");
    const std::string type = typeText ? *typeText : std::string();
    m_type = ConnexionTypes::Window;
    bool known = false;
    for (ConnexionType t = ConnexionTypes::Door; t <= ConnexionTypes::Window; ++t)
        if (type == ConnexionTypes::Names[t]) m_type = t, known = true;
    if (!known)
        Tarnwick::ExceptionLog::GetInstance().LogWarning("Type " + type + " is not a valid connection type",
                                                         ConnexionSource, TARNWICK_STAMP, __LINE__);
    if (const std::string* mandatory = Find(a, "mandatory")) m_mandatory = IsTrueWord(*mandatory);
    if (const std::string* size = Find(a, "size")) m_size = LeadingInteger(*size);
}

bool SectorConnexion::Links(const ISectorInfo& x, const ISectorInfo& y) const {
    auto bIs = [this](const ISectorInfo& t) { return !m_sectorB || m_sectorB->IsSameType(t); };
    return (m_sectorA->IsSameType(x) && bIs(y)) || (m_sectorA->IsSameType(y) && bIs(x));
}

bool SectorConnexion::LinksInfo(const ISectorInfo& x) const {
    return m_sectorA->IsSameType(x) || (m_sectorB && m_sectorB->IsSameType(x));
}

ISectorInfo* SectorConnexion::GetOther(const ISectorInfo& x) const {
    if (m_sectorA->IsSameType(x)) return m_sectorB;
    if (m_sectorB && m_sectorB->IsSameType(x)) return m_sectorA;
    return nullptr;
}

} // namespace Build
