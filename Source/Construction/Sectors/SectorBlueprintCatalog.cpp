#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorAttributes.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelItem.h"

namespace Build {

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

namespace {
const char* KindText(int kind) {
    return kind == SectorBlueprintCatalog::VariableSizeKind ? "variable-size"
           : kind == SectorBlueprintCatalog::FixedSizeKind  ? "fixed-size"
                                                            : "unknown";
}

std::shared_ptr<SectorBlueprint> TableOf(const SectorBlueprintCatalog::Entry& entry, int kind) {
    if (kind == SectorBlueprintCatalog::VariableSizeKind) return entry.variableSize;
    if (kind == SectorBlueprintCatalog::FixedSizeKind) return entry.fixedSize;
    return nullptr;
}

std::string Text(const Zobrel::AttributeMap& a, const char* name) {
    const std::string* text = SectorAttributes::Find(a, name);
    return text ? *text : std::string();
}
} // namespace

SectorBlueprintCatalog::MissingBlueprint::MissingBlueprint(const std::string& message, const char* sourceFile,
                                                           unsigned line, const char* compileStamp)
    : Tarnwick::Error(message, sourceFile, line, compileStamp) {
    LogNow();
}

SectorBlueprintCatalog& SectorBlueprintCatalog::GetInstance() {
    static SectorBlueprintCatalog instance(FileName);
    return instance;
}

const SectorBlueprintCatalog* SectorBlueprintCatalog::FindInstance() {
    try {
        return &GetInstance();
    } catch (const Tarnwick::Error&) {
    } catch (const Tarnwick::Stream::StreamError&) {}
    return nullptr;
}

SectorBlueprintCatalog::SectorBlueprintCatalog(const std::string& fileName) : m_fileName(fileName) {
    Zobrel reader(this);
    reader.RegisterHandler("SECTOR_BLUEPRINT").function = [](Zobrel* r, ZobrelItem*, bool*,
                                                             Zobrel::AttributeMap& a) -> ZobrelItem* {
        r->GetOwner<SectorBlueprintCatalog>()->OnBlueprint(a);
        return nullptr;
    };
    reader.RegisterHandler("GEOMETRY").function = [](Zobrel* r, ZobrelItem*, bool*,
                                                     Zobrel::AttributeMap& a) -> ZobrelItem* {
        r->GetOwner<SectorBlueprintCatalog>()->OnGeometry(a);
        return nullptr;
    };
    reader.Read(fileName);
    m_currentCategory = SectorCategories::None;
    m_currentName.clear();
}

// A category text that names no category names a blueprint of its own.
void SectorBlueprintCatalog::OnBlueprint(const Zobrel::AttributeMap& a) {
    const std::string category = Text(a, "category");
    m_currentCategory = GetCategoryFromString(category);
    m_currentName.clear();
    if (m_currentCategory == SectorCategories::None) m_currentName = category;
}

void SectorBlueprintCatalog::OnGeometry(const Zobrel::AttributeMap& a) {
    const std::string type = Text(a, "type");
    const bool reduced = SectorAttributes::IsTrueWord(Text(a, "reduce_set"));
    const SectorBlueprint::Shape variable = reduced ? SectorBlueprint::ReducedSet : SectorBlueprint::VariableSizeSet;
    if (m_currentCategory == SectorCategories::None) {
        Entry& entry = m_byName[m_currentName];
        if (type == "variable_size")
            entry.variableSize = std::make_shared<SectorBlueprint>(variable, a);
        else
            entry.fixedSize = std::make_shared<SectorBlueprint>(SectorBlueprint::FixedSizeSet, a);
        return;
    }
    if (type == "variable_size")
        m_byCategory[m_currentCategory].variableSize = std::make_shared<SectorBlueprint>(variable, a);
    else if (type == "fixed_size")
        m_byCategory[m_currentCategory].fixedSize = std::make_shared<SectorBlueprint>(SectorBlueprint::FixedSizeSet, a);
}

std::shared_ptr<SectorBlueprint> SectorBlueprintCatalog::GetTable(SectorCategory category, int kind) const {
    auto found = m_byCategory.find(category);
    return found == m_byCategory.end() ? nullptr : TableOf(found->second, kind);
}

std::shared_ptr<SectorBlueprint> SectorBlueprintCatalog::RequireTable(SectorCategory category, int kind) const {
    if (std::shared_ptr<SectorBlueprint> table = GetTable(category, kind)) return table;
    throw TARNWICK_ERROR(MissingBlueprint, std::string("No ") + KindText(kind) + " blueprint for category " +
                                               GetCategoryName(category) + " in " + m_fileName);
}

std::shared_ptr<SectorBlueprint> SectorBlueprintCatalog::GetTableFor(const ISectorInfo& type, int kind) const {
    const SectorDefinition& definition = type.GetDefinition();
    if (kind == TypeGeometryKind) kind = definition.IsFixedSize() ? FixedSizeKind : VariableSizeKind;
    if (definition.customBlueprint.empty()) return RequireTable(definition.categoryIndex, kind);
    auto found = m_byName.find(definition.customBlueprint);
    std::shared_ptr<SectorBlueprint> table = found == m_byName.end() ? nullptr : TableOf(found->second, kind);
    if (table) return table;
    throw TARNWICK_ERROR(MissingBlueprint, std::string("No ") + KindText(kind) + " blueprint named " +
                                               definition.customBlueprint + " (sector type " + type.GetName() +
                                               ") in " + m_fileName);
}

LegoComponentType SectorBlueprintCatalog::GetBorderType(SectorCategory category, int kind) const {
    return RequireTable(category, kind)->GetBorderType();
}
LegoComponentType SectorBlueprintCatalog::GetConvexType(SectorCategory category, int kind) const {
    return RequireTable(category, kind)->GetConvexType();
}
LegoComponentType SectorBlueprintCatalog::GetConcaveType(SectorCategory category, int kind) const {
    return RequireTable(category, kind)->GetConcaveType();
}
LegoComponentType SectorBlueprintCatalog::GetBorderType(const ISectorInfo& type) const {
    return GetTableFor(type, TypeGeometryKind)->GetBorderType();
}
LegoComponentType SectorBlueprintCatalog::GetConvexType(const ISectorInfo& type) const {
    return GetTableFor(type, TypeGeometryKind)->GetConvexType();
}
LegoComponentType SectorBlueprintCatalog::GetConcaveType(const ISectorInfo& type) const {
    return GetTableFor(type, TypeGeometryKind)->GetConcaveType();
}

LegoComponentType SectorBlueprintCatalog::GetEmptySectorOutsideMark() { return LegoKind::BlockMark_SectorEmptyOutside; }

LegoComponentType SectorBlueprintCatalog::GetCeilingBeamType(bool preview) {
    return preview ? LegoKind::Ceiling_Beam_Preview : LegoKind::Ceiling_Beam;
}

LegoComponentType SectorBlueprintCatalog::GetSteelCeilingBeamType(bool preview) {
    return preview ? LegoKind::Ceiling_Beam_Steel_Preview : LegoKind::Ceiling_Beam_Steel;
}

LegoComponentType SectorBlueprintCatalog::GetMainWallType(bool preview) {
    return preview ? LegoKind::Wall_Main_Preview : LegoKind::Wall_Main;
}

LegoComponentType SectorBlueprintCatalog::GetWindowPartType(int part, bool preview) {
    const LegoComponentType piece = part == 6   ? LegoKind::Window_Left
                                    : part == 7 ? LegoKind::Window_Right
                                                : LegoKind::Window_Middle;
    return preview ? piece + (LegoKind::Window_Left_Preview - LegoKind::Window_Left) : piece;
}

LegoComponentType SectorBlueprintCatalog::GetDoorPartType(int part, bool preview) {
    const LegoComponentType piece = part == 3   ? LegoKind::Door_Left
                                    : part == 4 ? LegoKind::Door_Right
                                                : LegoKind::Door_Middle;
    return preview ? piece + (LegoKind::Door_Left_Preview - LegoKind::Door_Left) : piece;
}

} // namespace Build
