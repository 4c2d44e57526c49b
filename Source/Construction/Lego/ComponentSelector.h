#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/ILegoPathServices.h"
#include "Construction/Lego/LegoComponentDefinition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ILego;

// The component catalogue: for a kind and a direction, which mesh to show,
// where, with which face sub-meshes, how many cells it covers, whether it
// occludes and how it changes the walkable space. Read once from Lego.xml.
class ComponentSelector : public Tarnwick::ZobrelItem {
public:
    using Catalogue = std::map<LegoComponentType, std::map<LegoDirection, LegoComponentDefinition>>;

    static constexpr const char* FileName = "Data/Configuration/Lego.xml";

    // The program's catalogue, read from FileName on first use; a reading
    // error reaches the caller, and the next call reads again.
    static ComponentSelector& GetInstance();
    // The program's catalogue once read; null before.
    static ComponentSelector* FindInstance();

    // A catalogue read from that file.
    explicit ComponentSelector(const std::string& fileName);
    ComponentSelector(const ComponentSelector&) = delete;
    ComponentSelector& operator=(const ComponentSelector&) = delete;

    // The kind's definition for the direction, else for Unspecified, else null.
    const LegoComponentDefinition* GetDefinition(LegoComponentType kind, LegoDirection direction) const;
    // The footprint (width, height) in cells; (1, 1) for a kind without definition.
    GridPoint GetComponentSize(LegoComponentType kind, LegoDirection direction) const;

    const Catalogue& GetCatalogue() const { return m_catalogue; }

    // ---- the walkable space the components make
    // The stair points of one staircase in climbing order, each flagged 1
    // inside the staircase and 0 at an access point.
    struct StairChain {
        std::vector<ILegoPathServices::Point> points;
        std::vector<uint8_t> flags;
    };
    using StairParts = StairChain;

    // The level's path finder and geometry; without them components change nothing.
    void SetPathServices(ILegoPathServices* services) { m_pathServices = services; }
    ILegoPathServices* GetPathServices() const { return m_pathServices; }
    // The lego calls for a component made, or a scaffold taken away, while the
    // path-finding switch is on; the block is the lego's.
    void OnComponentAdded(const ILego* lego, const GridPosition& block, LegoComponentType kind,
                          LegoDirection direction);
    void OnComponentRemoved(const ILego* lego, const GridPosition& block, LegoComponentType kind,
                            LegoDirection direction);
    // Applies the definition's walkable sides, top and bottom and its stair
    // points, or takes them back.
    void UpdatePathFinding(const ILego* lego, const GridPosition& block, LegoComponentType kind,
                           LegoDirection direction, bool remove);
    // Joins a component's stair points to the chain they continue; a chain
    // with access points at both ends becomes a staircase of the path finder.
    void AddStairChain(const StairParts& parts);
    // Takes the portal between the parts' ends away and cuts their chain there.
    void RemoveStairChain(const StairParts& parts);
    const std::vector<StairChain>& GetStairChains() const { return m_stairChains; }
    void ClearStairChains() { m_stairChains.clear(); }
    // The stair chains' save block.
    void Serialize(Tarnwick::Serializer& serializer);

    // The end of a LEGO_COMPONENT element: its kind leaves the stack.
    void End(Tarnwick::Zobrel::Element& element, Tarnwick::Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override;

private:
    using Attributes = Tarnwick::Zobrel::AttributeMap;

    void Read(const std::string& fileName);
    template <LegoDirection D>
    static Tarnwick::ZobrelItem* OnDirectionElement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem* parent,
                                                    bool* deleteItem, Attributes& attributes);
    template <LegoDirection... D>
    static void RegisterDirections(Tarnwick::Zobrel& reader, std::integer_sequence<LegoDirection, D...>);
    Tarnwick::ZobrelItem* OnComponent(const Attributes& attributes);
    void OnDirection(LegoDirection direction, const Attributes& attributes);
    void OnPathFinding(const Attributes& attributes);
    void OnStairPart(const Attributes& attributes);
    LegoComponentDefinition& TakeDefinition(LegoDirection direction);

    Catalogue m_catalogue;
    std::vector<StairChain> m_stairChains;
    ILegoPathServices* m_pathServices = nullptr;
    // Reading state: the kinds of the components being read, and the direction read last.
    std::vector<LegoComponentType> m_kindStack;
    LegoDirection m_currentDirection = LegoDirections::None;
};

// The definition from the program's catalogue.
const LegoComponentDefinition* GetComponentDefinition(LegoComponentType kind, LegoDirection direction);

} // namespace Build
