#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Build {

class GameScene;
class ILegoNodeProvider;

// A building put on the site through the lego protocol, as the rule effects
// will build one: the placements of a file, each a kind and direction set on
// a rectangle of cells of one floor and room layer. The game places the file
// named by SettingKey at the start of a level; nothing else reads it.
//
//   <DEMO_BUILDING>
//     <LEGO kind="Wall_Main" direction="NORTH" floor="0" x="5" z="5" width="5" depth="1"
//            layer="building" add="false" tag="0"/>
//   </DEMO_BUILDING>
//
// Floors count from the ground floor; width and depth default to 1; a
// placement is the cells' current component unless `add` is "true", which adds it
// beside the current one. Numbers are whole numbers, and every placement lies
// on the site.
class DemoBuilding : public Tarnwick::ZobrelItem {
public:
    static constexpr const char* SettingKey = "/SETTINGS/DEBUG/DEMO_BUILDING";

    struct Placement {
        LegoComponentType kind = 0;
        LegoDirection direction = LegoDirections::Unspecified;
        int16_t floor = 0, x = 0, z = 0, width = 1, depth = 1;
        int32_t layer = 0;
        int32_t tag = 0;
        bool add = false;
        int element = 0; // the LEGO element's number in the file, from 1
    };

    // The site a building stands on: cells 0 to width - 1 along x and 0 to
    // depth - 1 along z, on the floors from bottom to top.
    struct Site {
        int16_t groundFloor = 0, bottomFloor = 0, topFloor = 0;
        int16_t width = 0, depth = 0;
    };
    static Site SiteOf(const GameScene& scene);

    // Reads the file; a word outside its table, or a number that is not a whole
    // number of its range, is an error naming the element and the file.
    explicit DemoBuilding(const std::string& fileName);

    // Puts every placement in file order, with the path-finding switch on for
    // the Building layer's and the path finder's edits batched. A placement
    // that reaches outside the site is an error naming the file and the
    // element, and then nothing is placed.
    void Place(ILegoNodeProvider& scene, const Site& site) const;

    const std::vector<Placement>& GetPlacements() const { return m_placements; }
    // The reader's LEGO element.
    void ReadPlacement(const Tarnwick::Zobrel::AttributeMap& attributes);

private:
    void CheckOnSite(const Placement& placement, const Site& site) const;

    std::string m_fileName;
    std::vector<Placement> m_placements;
};

} // namespace Build
