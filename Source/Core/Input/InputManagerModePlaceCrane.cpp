/*
 * Lets the player choose a place for a rented crane and posts the rent message once it is placed.
 * SetCrane reads the reach from the model file and sizes the cylinder; MakeNewPreview builds the
 * item that the base class then moves. A preview takes m_radius when it is made, so SetCrane has
 * to run before SetFloor for the preview to get the new crane's reach. After the base class has
 * handled a floor change or a mouse move, the cylinder is put on the item's centre again.
 */
#include "Core/Input/InputManagerModePlaceCrane.h"
#include <algorithm>
#include <cstdlib>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/CraneBasePreview.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Scene/GameScene.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

// The largest PART radius of the last model file read, in world units.
int16_t g_lastPartRadius = -1;

// Gathers the result of one file, as ReadPart sees one part at a time. The start of -1 tells a
// file without a radius from one whose radius is 0.
struct RadiusReader {
    int32_t largest = -1;
};

// Keeps the maximum over the parts: radii of 120, 300 and 80 give 300. Text that is no number is
// read by strtol as 0, so it still counts as a radius.
Tarnwick::ZobrelItem* ReadPart(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                               Tarnwick::Zobrel::AttributeMap& attributes) {
    auto* radii = reader->GetOwner<RadiusReader>();
    const auto found = attributes.find("radius");
    if (found != attributes.end() && !found->second.empty())
        radii->largest = std::max(radii->largest, int32_t(std::strtol(found->second.c_str(), nullptr, 10)));
    return nullptr;
}

} // namespace

InputManagerModePlaceCrane::InputManagerModePlaceCrane(IInputSurface* surface)
    : InputManagerPlaceFixedSizeItem(surface) {
    SetPickLayer(RoomLayer::Default, true);
}

InputManagerModePlaceCrane::~InputManagerModePlaceCrane() = default;

int16_t InputManagerModePlaceCrane::GetLastPartRadius() { return g_lastPartRadius; }

// Null without the hook as well as when the hook has no site to give; the preview is handed either
// as it is.
BuildingSite* InputManagerModePlaceCrane::Site() const {
    return m_craneHooks.buildingSite ? m_craneHooks.buildingSite() : nullptr;
}

// A model without PART would give a radius of -1 and a cylinder turned inside
// out; a block size of 0 would divide by zero: both are errors of the data.
int16_t InputManagerModePlaceCrane::ReadCraneRadius(const std::string& model) {
    const std::string file = ModelFolder + model + ".xml";
    RadiusReader radii;
    // The reader is given the address of radii, which ReadPart gets back through GetOwner, so
    // radii has to live until the read is over.
    Tarnwick::Zobrel reader(&radii);
    reader.RegisterHandler("PART").function = &ReadPart;
    reader.Read(file);
    // Stored before the checks, so after a file without PART it holds -1 although the call throws.
    // It is the value before the division by the block size.
    g_lastPartRadius = int16_t(radii.largest);
    if (radii.largest < 0)
        throw TARNWICK_ERROR(LogisticsDataError,
                             LogisticsDataError::Text("PART", file, "a crane model needs a PART with a radius"));
    const int16_t blockSize = ISiteScene::Get().GetBlockUnitSize();
    if (blockSize < 1)
        throw TARNWICK_ERROR(LogisticsDataError,
                             LogisticsDataError::Text("PART", file, "the block size is " + std::to_string(blockSize)));
    // Whole cells, rounded down: 1700 units with blocks of 250 give 6.
    return int16_t(radii.largest / blockSize);
}

void InputManagerModePlaceCrane::SetCrane(const std::string& model, const std::string& craneName, int32_t panelValue) {
    m_craneName = craneName;
    m_panelValue = panelValue;
    m_radius = ReadCraneRadius(model);
    ISiteScene& scene = ISiteScene::Get();
    // Made once and then only scaled anew for another crane, until Leave lets go of it. When the
    // scene gives no mesh the mode goes on without a cylinder, which is why MoveCylinder and Leave
    // test for it.
    if (!m_cylinder) m_cylinder = scene.CreatePlanMesh(CylinderMesh);
    if (!m_cylinder) return;
    // The scale across is the diameter: a radius of 6 cells gives 12.
    m_cylinder->SetScale(2.0f * float(m_radius), 1.0f, 2.0f * float(m_radius));
    m_cylinder->AttachToRoom(scene.GetGroundFloor(), RoomLayer::Decoration);
    m_cylinder->Show();
}

void InputManagerModePlaceCrane::MakeNewPreview() {
    ISiteScene& scene = ISiteScene::Get();
    const GridPoint size = scene.GetComponentSize(m_baseComponent, LegoDirections::Unspecified);
    // The preview starts on the ground floor whatever floor was asked for; SetFloor passes that
    // floor to the base class afterwards.
    const int16_t ground = scene.GetGroundFloor();
    const GridPosition centre = LevelCentre(ground);
    auto preview = std::make_shared<CraneBasePreview>(
        GridPosition(int16_t(centre.x - size.x / 2), ground, int16_t(centre.z - size.z / 2)), size, m_baseComponent,
        m_previewLayer, m_radius, Site());
    // A reference into the preview, so the steps below change the preview's own zone.
    RectZone& allowed = preview->GetAllowedZone();
    // Copied, because the excavation is cut out of it below and the scene's own zone has to stay
    // whole.
    if (const RectZone* free = scene.GetFreeZone()) allowed = RectZone(*free);
    if (auto excavation = BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea()) {
        RectZone dug;
        excavation->AddFootprintTo(dug, 0);
        // Inflated before it is removed, so that the margin round the excavation is forbidden
        // along with it.
        dug.Inflate(ExcavationMargin);
        allowed.RemoveZone(dug);
    }
    preview->SetPositionRaw(GridPosition(int16_t(size.x / 2), ground, int16_t(size.z / 2)));
    m_item = preview;
    m_item->ShowPlanGraphics();
}

// The placed item is ignored: the next preview does not start from its cell.
void InputManagerModePlaceCrane::PrepareNextItem(const IPlacable&) { MakeNewPreview(); }

void InputManagerModePlaceCrane::MoveCylinder() {
    if (!m_cylinder || !m_item) return;
    IPlanMesh::Point centre = ISiteScene::Get().GetBlockCentre(m_item->GetCentre());
    // The cylinder stays at height 0, whatever height the block's centre has.
    centre.y = 0.0f;
    m_cylinder->SetPosition(centre);
}

void InputManagerModePlaceCrane::SetFloor(int16_t floor) {
    // The order matters: the base class has to act on the new item, and the cylinder needs the
    // centre the item has after that.
    MakeNewPreview();
    InputManagerPlaceFixedSizeItem::SetFloor(floor);
    MoveCylinder();
}

bool InputManagerModePlaceCrane::OnMouseMove(const MousePosition& position, const MouseMotion& motion) {
    // Goes first because it may move the item, whose centre MoveCylinder reads.
    const bool answer = InputManagerPlaceFixedSizeItem::OnMouseMove(position, motion);
    MoveCylinder();
    return answer;
}

void InputManagerModePlaceCrane::Leave() {
    InputManagerPlaceFixedSizeItem::Leave();
    if (m_cylinder) m_cylinder->Hide();
    m_cylinder.reset();
    if (m_craneHooks.closeVehiclesAdvisor) m_craneHooks.closeVehiclesAdvisor();
}

void InputManagerModePlaceCrane::MarkCraneBase(const GridPosition& cell) {
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    if (!legos) return;
    const GridPoint size = scene.GetComponentSize(m_baseComponent, LegoDirections::Unspecified);
    // The cell is the middle of the base. With a size of 4 at cell 50 the loop covers 48 to 51, so
    // an even size has its extra cell on the low side.
    const int16_t x0 = int16_t(cell.x - size.x / 2), z0 = int16_t(cell.z - size.z / 2);
    for (int x = x0; x < x0 + size.x; ++x)
        for (int z = z0; z < z0 + size.z; ++z) {
            const GridPosition block(int16_t(x), cell.floor, int16_t(z));
            legos->GetPartitionNode(block, m_previewLayer);
            ILego& ground = legos->GetPartitionNode(block, RoomLayer::Default);
            ground.SetSettledTag(1);
            ground.GetOrCreateComponent(7, LegoDirections::Unspecified);
        }
}

void InputManagerModePlaceCrane::PlaceItem(IPlacable& item) {
    // Read up front, so that the message names the chosen cell whatever the base class does with
    // the item.
    const GridPosition cell = item.GetCentre();
    InputManagerPlaceFixedSizeItem::PlaceItem(item);
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = m_craneName;
    rent.blockX = cell.x;
    rent.blockFloor = cell.floor;
    rent.blockZ = cell.z;
    Tarnwick::Messenger::GetInstance().Post(rent);
    // This method does not set rent.vehicle. It is read only after Post, so a crane that a
    // receiver enters in the message can reach the panel.
    if (m_craneHooks.showItemPanel) m_craneHooks.showItemPanel(rent.vehicle, m_panelValue);
    if (GetHooks().showAdvisor) GetHooks().showAdvisor(1);
    if (GetHooks().normalMode) GetHooks().normalMode(true);
}

void InputManagerModePlaceCrane::Serialize(Tarnwick::Serializer& s) {
    s.Mark("InputManagerModePlaceCrane");
    InputManagerPlaceFixedSizeItem::Serialize(s);
    s.SerializeInt(m_baseComponent);
    // This value is shared by the whole program, so a load also changes what GetLastPartRadius
    // answers.
    s.ReadWrite16(g_lastPartRadius);
    s.ReadWrite16(m_radius);
    // A negative radius would give the cylinder a negative scale. 0 is accepted, as a radius
    // smaller than one block is rounded down to it.
    if (s.IsReading() && m_radius < 0) s.Refuse("A crane radius of " + std::to_string(m_radius) + " cells");
    s.ReadWriteString(m_craneName);
    s.SerializeInt(m_panelValue);
    s.Mark("EndInputManagerModePlaceCrane");
}

} // namespace Build
