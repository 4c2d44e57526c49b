#pragma once
#include <cstdint>
#include "Construction/Sectors/SectorTypeWords.h"
#include "Tools/Zobrel.h"

namespace Build {

class ISectorInfo;
class Project;

// A door or window the project asks for between two sector types (one
// CONNECTION element); without a second type it links the first with any.
class SectorConnexion {
public:
    // Names resolve against the project's sector types in list order: a missing
    // or unknown sector_a, or an unknown sector_b, is a Toolbox::ConversionError
    // with the value; an unknown type logs a warning and gives a window.
    SectorConnexion(const Project& project, const Tarnwick::Zobrel::AttributeMap& attributes);

    // X is sector A and B is absent or Y, or the same the other way round.
    bool Links(const ISectorInfo& x, const ISectorInfo& y) const;
    // X is sector A, or sector B when there is one.
    bool LinksInfo(const ISectorInfo& x) const;
    // B for A, A for B, null otherwise (and for A when there is no B).
    ISectorInfo* GetOther(const ISectorInfo& x) const;

    ConnexionType GetType() const { return m_type; }
    bool IsMandatory() const { return m_mandatory; }
    int32_t GetSize() const { return m_size; }
    ISectorInfo& GetSectorA() const { return *m_sectorA; }
    // Null for any sector type.
    ISectorInfo* GetSectorB() const { return m_sectorB; }
    const Project& GetProject() const { return *m_project; }

private:
    const Project* m_project;
    ISectorInfo* m_sectorA = nullptr;
    ISectorInfo* m_sectorB = nullptr;
    bool m_mandatory = false;
    ConnexionType m_type = ConnexionTypes::Window;
    int32_t m_size = 0;
};

} // namespace Build
