#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Tools/Zobrel.h"

namespace Build {

// The definitions of the special areas by kind number: those of
// SpecialArea.xml, and one per landscaping zone type. It hands out copies as
// new areas to trace and answers name and kind look-ups.
class SpecialAreaCatalog {
public:
    static constexpr const char* FileName = "Configuration/SpecialArea.xml";
    static constexpr const char* LandscapingCategory = "Landscaping";

    // A landscaping type of the zone kind, as the landscaping catalogue gives it.
    struct LandscapingZoneType {
        std::string name;
        LegoComponentType graphics = LegoKind::NoKind;
        std::optional<GridPoint> size; // 1 by 1 when the type has none
    };

    // Made empty on first use, destroyed at program exit.
    static SpecialAreaCatalog& GetInstance();

    SpecialAreaCatalog() = default;
    SpecialAreaCatalog(const SpecialAreaCatalog&) = delete;
    SpecialAreaCatalog& operator=(const SpecialAreaCatalog&) = delete;

    // The file's SPECIAL_AREA elements, then the landscaping zone types in
    // their order. A word out of its table is an error naming it.
    void Load(const std::string& fileName, const std::vector<LandscapingZoneType>& landscapingZones = {});

    // The kind must be registered.
    const SpecialArea& GetSpecialArea(int32_t kind) const;
    // A new area to trace, copied from the kind's definition; the caller owns it.
    std::unique_ptr<SpecialArea> CreateSpecialArea(int32_t kind) const;
    // The definition, a default one inserted when the kind has none.
    SpecialArea& GetOrCreateDefinition(int32_t kind);
    const std::map<int32_t, SpecialArea>& GetDefinitions() const { return m_definitions; }
    // The file the last Load read.
    const std::string& GetFileName() const { return m_fileName; }

    // The first name of the kind in the table's order; the table's first name for a kind it lacks.
    static std::string GetTypeName(int32_t kind);
    // The name must be in the table.
    static int32_t GetTypeNumber(const std::string& name);
    // The kind of the first definition, in kind order, whose text suffix is the id; 9 when none.
    int32_t FindTypeByTextId(const std::string& textId) const;

    void ReadSpecialArea(const Tarnwick::Zobrel::AttributeMap& attributes);

private:
    void AddLandscapingZone(const LandscapingZoneType& type);
    SpecialArea& Replace(int32_t kind, const SpecialArea& definition);

    std::map<int32_t, SpecialArea> m_definitions;
    std::string m_fileName;
};

} // namespace Build
