/*
 * Shows an item's place by setting a preview component on each footprint cell and cancels it cell
 * by cell. Show and Hide set the visible flag, and Update does the drawing: it clears the
 * footprint, asks the item whether its place is valid and sets the matching component. No list of
 * drawn cells is kept, so the item must still have the footprint and floor it was shown with when
 * Hide runs.
 */
#include "Construction/Placeables/IPlacablePlanGraphicsLego.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Placeables/IPlacable.h"
#include "Serializer.h"

namespace Build {

IPlacablePlanGraphicsLego::IPlacablePlanGraphicsLego(int32_t kind, int32_t layer, bool lowered, LegoComponentType valid,
                                                     LegoComponentType notValid)
    : IPlacablePlanGraphics(kind, layer, lowered), m_valid(valid), m_notValid(notValid) {}

bool IPlacablePlanGraphicsLego::Show(IPlacable& item) {
    SetVisible(true);
    return Update(item);
}

void IPlacablePlanGraphicsLego::Hide(IPlacable& item) {
    SetVisible(false);
    CancelPreviews(item);
}

void IPlacablePlanGraphicsLego::CancelPreviews(IPlacable& item) const {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    const Rectangle r = item.GetFootprint();
    const int16_t floor = item.GetFloor();
    // The far edges x1 and z1 lie outside the footprint. A cell for which no lego is found is
    // skipped.
    for (int x = r.x0; x < r.x1; ++x)
        for (int z = r.z0; z < r.z1; ++z)
            if (ILego* lego = legos->FindPartitionNode(GridPosition(int16_t(x), floor, int16_t(z)), GetLayer()))
                lego->CancelPreview();
}

bool IPlacablePlanGraphicsLego::Update(IPlacable& item) {
    CancelPreviews(item);
    const bool valid = item.IsPlacementValid();
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    // Without lego nodes nothing is drawn, but the caller still learns whether the place is valid.
    if (!legos) return valid;
    const int16_t floor = item.GetFloor();
    // The chosen component also depends on the item's floor against the ground floor, so it is
    // worked out once for the whole footprint.
    const LegoComponentType component =
        GetComponentTypeForFloor(valid ? m_valid : m_notValid, floor, ISiteScene::Get().GetGroundFloor());
    const Rectangle r = item.GetFootprint();
    for (int x = r.x0; x < r.x1; ++x)
        for (int z = r.z0; z < r.z1; ++z)
            legos->GetPartitionNode(GridPosition(int16_t(x), floor, int16_t(z)), GetLayer())
                .SetPreviewComponent(PreviewTag, component, LegoDirections::Unspecified);
    return valid;
}

void IPlacablePlanGraphicsLego::Serialize(Tarnwick::Serializer& s) {
    IPlacablePlanGraphics::Serialize(s);
    s.Mark("IPlacablePlanGraphicsLego_Begin");
    // The pair follows the base record, so loaded graphics take their saved components in place of
    // the defaults.
    s.SerializeInt(m_valid);
    s.SerializeInt(m_notValid);
    s.Mark("IPlacablePlanGraphicsLego_End");
}

std::unique_ptr<IPlacablePlanGraphics> IPlacablePlanGraphicsLego::Clone() const {
    return std::make_unique<IPlacablePlanGraphicsLego>(*this);
}

} // namespace Build
