#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Sectors/SectorDefinition.h"
#include "Tools/Zobrel.h"

namespace Build {

class ISectorInfo;
class SectorConnexion;

// One building contract, as far as its sector types go: the types of its
// SECTOR elements in file order (then the entries added while it runs), the
// CONNECTION elements between them, and the counters of built sectors.
class Project {
public:
    using AttributeMap = Tarnwick::Zobrel::AttributeMap;
    using SectorInfoList = std::vector<std::unique_ptr<ISectorInfo>>;
    using ConnexionList = std::vector<std::unique_ptr<SectorConnexion>>;

    // The index of the ecology key factor when the file gives none ("durability").
    static constexpr int32_t DefaultEcologyKeyFactor = 3;

    explicit Project(const std::string& name = std::string());
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
    ~Project();

    const std::string& GetName() const { return m_name; }

    // The elements of a project file, one call each. SECTOR appends a pending
    // definition; SURFACE, THICKNESS and FACTORS apply to the last one (a
    // ZobrelError without one). After the first pass CreateSectorInfos makes
    // one type per pending definition; CONNECTION belongs to the second pass.
    void ReadSectorElement(const AttributeMap& attributes);
    void ReadSurfaceElement(const AttributeMap& attributes);
    void ReadThicknessElement(const AttributeMap& attributes);
    void ReadFactorsElement(const AttributeMap& attributes);
    void CreateSectorInfos();
    void ReadConnectionElement(const AttributeMap& attributes);
    // Both passes over one file.
    void ReadSectorTypes(const std::string& fileName);

    int32_t GetEcologyKeyFactor() const { return m_ecologyKeyFactor; }
    void SetEcologyKeyFactor(int32_t keyFactor) { m_ecologyKeyFactor = keyFactor; }
    // 1 for the first campaign project, which tells the tutorial of its steps.
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }

    const SectorInfoList& GetSectorInfos() const { return m_sectorInfos; }
    ISectorInfo& AddSectorInfo(std::unique_ptr<ISectorInfo> type);
    // The first type of that name; NoSectorInfoWithThisName when none.
    ISectorInfo& GetSectorInfo(const std::string& name) const;
    ISectorInfo* FindSectorInfo(const std::string& name) const;
    // The type's place in the list; 0 when it is not there.
    int32_t GetSectorInfoIndex(const ISectorInfo& type) const;
    bool HoldsSectorInfo(const ISectorInfo& type) const;
    // A plain Error for an index outside the list.
    ISectorInfo& GetSectorInfoForIndex(int32_t index) const;
    // Adds the amount to the type's total and to its count on the floor.
    void ChangeSectorCount(ISectorInfo& type, int16_t floor, int16_t amount);

    const ConnexionList& GetConnexions() const { return m_connexions; }
    void GetConnexions(const ISectorInfo& type, std::list<const SectorConnexion*>& out) const;
    // The connexions linking the two types; one without a second type links any.
    void GetConnexionsBetween(const ISectorInfo& a, const ISectorInfo& b, std::list<const SectorConnexion*>& out) const;

private:
    SectorDefinition& LastDefinition(const char* element);

    std::string m_name;
    int32_t m_ecologyKeyFactor = DefaultEcologyKeyFactor;
    int32_t m_kind = 0;
    std::vector<SectorDefinition> m_pendingDefinitions;
    SectorInfoList m_sectorInfos;
    ConnexionList m_connexions;
};

} // namespace Build
