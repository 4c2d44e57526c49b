/*
 * Keeps the look of the installation's lego cell in step with the quantity of its stack.
 * Refreshing and hiding both go through Update, which first takes away the component of the
 * quantity last shown; only then is the remembered quantity changed.
 */
#include "Mechanics/Logistics/Storage/StorageFacilityUnit.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"

namespace Build {

void StorageFacilityUnit::Serialize(Tarnwick::Serializer&) {}

void StorageFacilityUnit::Update(int16_t previous, bool show) {
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    // Without a lego scene or a stack there is nothing to look a component up with.
    if (!legos || !m_content) return;
    ILego& lego = legos->GetPartitionNode(m_owner.GetLegoCell(), RoomLayer::Default);
    const int16_t floor = m_owner.GetFloor(), ground = scene.GetGroundFloor();
    const LegoDirection direction = m_owner.GetOrientation();
    // A remembered quantity of 0 had no component put up, so none is removed.
    if (previous > 0)
        lego.RemoveComponent(GetComponentTypeForFloor(m_content->GetStepComponent(previous), floor, ground), direction);
    if (show && m_content->GetQuantity() > 0)
        lego.GetOrCreateComponent(
            GetComponentTypeForFloor(m_content->GetStepComponent(m_content->GetQuantity()), floor, ground), direction);
}

void StorageFacilityUnit::RefreshDisplay() {
    // Update needs the old quantity, so the field is overwritten after the call.
    Update(m_displayedQuantity, true);
    m_displayedQuantity = m_content ? int16_t(m_content->GetQuantity()) : int16_t(0);
}

void StorageFacilityUnit::HideDisplay() {
    Update(m_displayedQuantity, false);
    m_displayedQuantity = 0;
}

} // namespace Build
