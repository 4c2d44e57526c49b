#pragma once
#include <map>
#include <memory>
#include <string>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Sectors/SectorBlueprint.h"
#include "Construction/Sectors/SectorCategory.h"
#include "Tools/Error.h"
#include "Tools/Zobrel.h"

namespace Build {

class ISectorInfo;

// The blueprints of every sector category and of the named blueprints that
// sector types may ask for instead, each with a table for traced sectors and
// one for fixed-size sectors; read once from SectorBlueprint.xml. Also the
// few fixed component types of the construction code.
class SectorBlueprintCatalog {
public:
    // A look-up that finds no blueprint; logged when built.
    class MissingBlueprint : public Tarnwick::Error {
    public:
        MissingBlueprint(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);
    };

    // The two tables of one blueprint; either may be absent.
    struct Entry {
        std::shared_ptr<SectorBlueprint> variableSize;
        std::shared_ptr<SectorBlueprint> fixedSize;
    };
    // Table kinds: 0 variable size, 1 fixed size, 2 the sector type's own geometry.
    enum Kind { VariableSizeKind = 0, FixedSizeKind = 1, TypeGeometryKind = 2 };

    static constexpr const char* FileName = "Configuration/Construction/SectorBlueprint.xml";

    // The program's catalogue, read from FileName on first use; a reading
    // error reaches the caller, and the next call reads again.
    static SectorBlueprintCatalog& GetInstance();
    // The same, or null when the file cannot be read (the failure is logged
    // by the reader): for the marks on the site, which then stay unknown.
    static const SectorBlueprintCatalog* FindInstance();

    explicit SectorBlueprintCatalog(const std::string& fileName);
    SectorBlueprintCatalog(const SectorBlueprintCatalog&) = delete;
    SectorBlueprintCatalog& operator=(const SectorBlueprintCatalog&) = delete;

    // The category's table of kind 0 or 1; null for another kind or when the
    // file gives none.
    std::shared_ptr<SectorBlueprint> GetTable(SectorCategory category, int kind) const;
    // The table of the type's custom blueprint when it names one, else of its
    // category. MissingBlueprint when there is none.
    std::shared_ptr<SectorBlueprint> GetTableFor(const ISectorInfo& type, int kind) const;

    // The outline types of a category's table; MissingBlueprint when there is none.
    LegoComponentType GetBorderType(SectorCategory category, int kind) const;
    LegoComponentType GetConvexType(SectorCategory category, int kind) const;
    LegoComponentType GetConcaveType(SectorCategory category, int kind) const;
    // The same for a sector type, in the table of its own geometry.
    LegoComponentType GetBorderType(const ISectorInfo& type) const;
    LegoComponentType GetConvexType(const ISectorInfo& type) const;
    LegoComponentType GetConcaveType(const ISectorInfo& type) const;

    const std::map<SectorCategory, Entry>& GetCategoryEntries() const { return m_byCategory; }
    const std::map<std::string, Entry>& GetNamedEntries() const { return m_byName; }
    const std::string& GetFileName() const { return m_fileName; }

    // Fixed component types; the preview flag picks the _Preview variant.
    static LegoComponentType GetEmptySectorOutsideMark();
    static LegoComponentType GetCeilingBeamType(bool preview);
    static LegoComponentType GetSteelCeilingBeamType(bool preview);
    static LegoComponentType GetMainWallType(bool preview);
    // Part 6 is the left piece, 7 the right one, any other the middle.
    static LegoComponentType GetWindowPartType(int part, bool preview);
    // Part 3 is the left piece, 4 the right one, any other the middle.
    static LegoComponentType GetDoorPartType(int part, bool preview);

private:
    void OnBlueprint(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnGeometry(const Tarnwick::Zobrel::AttributeMap& attributes);
    std::shared_ptr<SectorBlueprint> RequireTable(SectorCategory category, int kind) const;

    std::map<SectorCategory, Entry> m_byCategory;
    std::map<std::string, Entry> m_byName;
    // Reading state: the SECTOR_BLUEPRINT element the GEOMETRY elements belong to.
    SectorCategory m_currentCategory = SectorCategories::None;
    std::string m_currentName;
    std::string m_fileName;
};

} // namespace Build
