#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Facilities/Facility.h"

namespace Build {

// The storehouse: where workers fetch the site's tools and bring them back
// (at its door). Installing one makes sure a spare of every tool model of
// the storehouse's TOOL list waits in the building site's store. The list is
// shared by all storehouses and read once from the catalogue's file; the
// count of installed storehouses is shared too.
class ToolFacility : public Facility {
public:
    ToolFacility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type, int32_t legoSubtype,
                 LegoComponentType componentType, const GridPoint& doorPosition, const std::string& validMesh,
                 const std::string& notValidMesh, const std::string& fileName);
    ToolFacility(const ToolFacility& prototype);

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<ToolFacility>(*this); }
    // The base install, a spare of every tool model, one more installed
    // storehouse and a dispatch of every floor for the work that waited for them.
    void Install() override;
    void Uninstall() override;
    // The facility, "ToolFacility", the count of installed storehouses, "EndToolFacility".
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The tool models, read on the first install that finds the list empty.
    static const std::vector<std::string>& GetToolNames() { return s_toolNames; }
    static int16_t GetInstalledCount() { return s_installed; }
    // Empties the list and the count (a new level, tests).
    static void Reset();
    // The file's TOOL names under the FACILITY of this facility's type.
    void ReadToolNames();

private:
    std::string m_fileName;
    static std::vector<std::string> s_toolNames;
    static int16_t s_installed;
};

} // namespace Build
