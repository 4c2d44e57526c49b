/*
 * Stocks the site's store with spare tools when a storehouse is installed. The first Install that
 * finds the shared list empty reads the tool names from the file, then asks the site for a free
 * tool of each name, counts the storehouse and posts a dispatch request. The name list and the
 * count are static, so they outlive single storehouses until Reset.
 */
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Zobrel.h"

namespace Build {

std::vector<std::string> ToolFacility::s_toolNames;
int16_t ToolFacility::s_installed = 0;

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// Decides whether the TOOL elements that follow belong to this facility's type. The answer holds
// until the next FACILITY is read.
Tarnwick::ZobrelItem* OnFacility(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    auto* facility = reader->GetOwner<ToolFacility>();
    auto type = attributes.find("type");
    facility->SetConfigurationMatch(type != attributes.end() &&
                                    type->second == FacilityCatalog::GetFacilityTypeName(facility->GetType()));
    return nullptr;
}

} // namespace

ToolFacility::ToolFacility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type,
                           int32_t legoSubtype, LegoComponentType componentType, const GridPoint& doorPosition,
                           const std::string& validMesh, const std::string& notValidMesh, const std::string& fileName)
    : Facility(corner, size, category, type, legoSubtype, componentType, doorPosition, validMesh, notValidMesh),
      m_fileName(fileName) {}

// The file name is all there is to copy beyond the base; the rest is static.
ToolFacility::ToolFacility(const ToolFacility& prototype) : Facility(prototype), m_fileName(prototype.m_fileName) {}

void ToolFacility::Reset() {
    s_toolNames.clear();
    s_installed = 0;
}

void ToolFacility::ReadToolNames() {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("FACILITY").function = &OnFacility;
    reader.RegisterHandler("TOOL").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                 Attributes& attributes) -> Tarnwick::ZobrelItem* {
        auto name = attributes.find("name");
        if (r->GetOwner<ToolFacility>()->IsConfigurationMatch() && name != attributes.end())
            s_toolNames.push_back(name->second);
        return nullptr;
    };
    // Cleared first so that a TOOL ahead of the first FACILITY is ignored, and again after reading
    // so that no match is left over.
    SetConfigurationMatch(false);
    reader.Read(m_fileName);
    SetConfigurationMatch(false);
}

void ToolFacility::Install() {
    Facility::Install();
    // If the file names no tools, the list stays empty and the next install reads the file again.
    if (s_toolNames.empty()) ReadToolNames();
    if (BuildingSite* site = BuildingSite::GetCurrent())
        for (const std::string& name : s_toolNames) site->EnsureFreeTool(name);
    ++s_installed;
    // Work that asks for a tool was left waiting without a need: nothing else
    // offers it again, so every floor is dispatched once the store has them.
    if (!s_toolNames.empty()) {
        BlockMessage dispatch(MSG_DISPATCH_REQUEST, 0, 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(dispatch);
    }
}

void ToolFacility::Uninstall() {
    Facility::Uninstall();
    --s_installed;
}

void ToolFacility::Serialize(Tarnwick::Serializer& s) {
    Facility::Serialize(s);
    s.Mark("ToolFacility");
    // A storehouse saves the shared count, not a share of it, so on reading the last storehouse
    // read sets the value.
    s.ReadWrite16(s_installed);
    s.Mark("EndToolFacility");
}

} // namespace Build
