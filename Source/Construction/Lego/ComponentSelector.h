#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Lego/LegoComponentDefinition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Tools/ZobrelItem.h"

namespace Build {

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

    // A catalogue read from that file.
    explicit ComponentSelector(const std::string& fileName);
    ComponentSelector(const ComponentSelector&) = delete;
    ComponentSelector& operator=(const ComponentSelector&) = delete;

    // The kind's definition for the direction, else for Unspecified, else null.
    const LegoComponentDefinition* GetDefinition(LegoComponentType kind, LegoDirection direction) const;
    // The footprint (width, height) in cells; (1, 1) for a kind without definition.
    GridPoint GetComponentSize(LegoComponentType kind, LegoDirection direction) const;

    const Catalogue& GetCatalogue() const { return m_catalogue; }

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
    // Reading state: the kinds of the components being read, and the direction read last.
    std::vector<LegoComponentType> m_kindStack;
    LegoDirection m_currentDirection = LegoDirections::None;
};

// The definition from the program's catalogue.
const LegoComponentDefinition* GetComponentDefinition(LegoComponentType kind, LegoDirection direction);

} // namespace Build
