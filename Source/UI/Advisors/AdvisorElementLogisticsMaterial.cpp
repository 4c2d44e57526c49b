/*
 * Supplies the figures of a delivered material and, for two material types, gives the entry the
 * title, description and icon of the product chosen for the structure. HandleMessage passes the
 * changed choice set to OnChoiceChanged, which compares its current values with the Variants table
 * through ids looked up once. If the entry is the selected one, OnSelected runs again and so
 * refreshes the panel and its figures.
 */
#include "UI/Advisors/AdvisorElementLogisticsMaterial.h"
#include <CEGUI/CEGUI.h>
#include <vector>
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorLogistics.h"

namespace Build {

namespace {

constexpr int32_t SpecialPrefabricated = 5, ConstructionGlass = 16;
constexpr const char* StructureSet = "Structure";

// A product of the structure's choices: the option's value and what the entry then shows.
struct Variant {
    int32_t material;
    const char* option;
    const char* value;
    const char* label;
    const char* description;
    const char* icon;
};

// Ids() builds its list in this order and OnChoiceChanged pairs the two by index, so they must
// stay in step. Several values may share one look: Pave01 and PaveAndSteel both show "_179" and
// "_2274".
const Variant Variants[] = {
    {ConstructionGlass, "Wrap", "LUMIVEX", "_2255", "_2258", "MaterialGlassLumivex"},
    {ConstructionGlass, "Wrap", "CALVARINE", "_2256", "_2259", "MaterialGlassCalvarine"},
    {ConstructionGlass, "Wrap", "QUORRLE_SILENCE", "_2257", "_2260", "MaterialGlassQuorrel"},
    {SpecialPrefabricated, "Horizontal", "Pave01", "_179", "_2274", "MaterialSpecialPrefabricated"},
    {SpecialPrefabricated, "Horizontal", "PaveAndSteel", "_179", "_2274", "MaterialSpecialPrefabricated"},
    {SpecialPrefabricated, "Horizontal", "Alveolar01", "_179", "_2275", "MaterialSpecialPrefabricatedOstrel"},
    {SpecialPrefabricated, "Horizontal", "AlveolarAndSteel", "_179", "_2275", "MaterialSpecialPrefabricatedOstrel"},
};

// The variants' names as the choice model numbers them, looked up once; a
// name the model does not know throws its ValueNotFoundError.
struct VariantIds {
    int32_t set, option, value;
};
const std::vector<VariantIds>& Ids() {
    // Filled at the first call, not at program start, so the registries must know the names by
    // then. If a lookup throws, the list stays unset and the next call tries again.
    static const std::vector<VariantIds> ids = [] {
        std::vector<VariantIds> all;
        for (const Variant& variant : Variants)
            all.push_back({NameRegistry::ChoiceSets().GetId(StructureSet, false),
                           NameRegistry::Options().GetId(variant.option, false),
                           NameRegistry::Values().GetId(variant.value, false)});
        return all;
    }();
    return ids;
}

} // namespace

AdvisorElementLogisticsMaterial::AdvisorElementLogisticsMaterial(const std::string& name, const std::string& imageName,
                                                                 const std::string& detailsLayout,
                                                                 class AdvisorLogistics* advisor,
                                                                 const std::string& materialName,
                                                                 const std::string& description)
    : AdvisorElementLogistics(name, imageName, detailsLayout, advisor, materialName, description) {
    if (FollowsChoices()) Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AdvisorElementLogisticsMaterial::~AdvisorElementLogisticsMaterial() {
    if (FollowsChoices()) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

// The answer rests on the material type, which is fixed at construction. Constructor and
// destructor therefore agree, and each Subscribe is matched by an Unsubscribe.
bool AdvisorElementLogisticsMaterial::FollowsChoices() const {
    return GetMaterialType() == SpecialPrefabricated || GetMaterialType() == ConstructionGlass;
}

int AdvisorElementLogisticsMaterial::GetCommandKind() const { return ICommand::KindInput; }

bool AdvisorElementLogisticsMaterial::IsInterestedIn(unsigned id) const { return id == MSG_CHOICE_CHANGED; }

void AdvisorElementLogisticsMaterial::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_CHOICE_CHANGED) return;
    if (const auto* changed = dynamic_cast<const PointerMessage*>(&message))
        if (const auto* set = static_cast<const ChoiceSet*>(changed->GetValue())) OnChoiceChanged(*set);
}

void AdvisorElementLogisticsMaterial::OnChoiceChanged(const ChoiceSet& set) {
    const std::vector<VariantIds>& ids = Ids();
    // Each variant is looked up in the same set, so the first id stands for the whole table.
    // Changes to other sets leave the entry alone.
    if (ids.empty() || set.GetId() != ids.front().set) return;
    for (size_t i = 0; i < ids.size(); ++i) {
        const Variant& variant = Variants[i];
        // For type 16 with "Wrap" at CALVARINE, the first glass row fails on its value and the
        // second gives "_2256", "_2259" and its icon. If no row fits, the entry keeps what it
        // shows.
        if (variant.material != GetMaterialType()) continue;
        if (set.GetOption(ids[i].option).GetCurrentValue().GetId() != ids[i].value) continue;
        SetTitle(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(variant.label)));
        SetDescription(variant.description);
        SetImageName(variant.icon);
        // The cast gives null when there is no window or it is of another class; the new look is
        // then only stored. The old images are cleared first, or the new icon would join them.
        if (auto* images = dynamic_cast<CEGUI::MultiImage*>(GetBuiltWindow())) {
            images->ClearImages();
            images->AddImage(ListImageset, variant.icon, 0, 0, 1.0f, CEGUI::MultiImage::Top,
                             CEGUI::ColourRect(CEGUI::Colour(0u)));
        }
        // Shown again when it is on show: another entry's calendar stays as it is.
        if (GetBuiltWindow() && GetAdvisor()->GetSelectedElement() == this) {
            CEGUI::WindowEventArgs args(GetBuiltWindow());
            OnSelected(args);
        }
        return;
    }
}

void AdvisorElementLogisticsMaterial::FillValues() {
    class AdvisorLogistics& advisor = Logistics();
    const int32_t planned = advisor.GetEditedSchedule().SumInputQuantity(GetMaterialType());
    // The planned quantity comes from the edited schedule alone, so it is shown even without a
    // logistics object; the figures below need one.
    SetValue("_valueCommandQuantity", planned);
    Build::Logistics* logistics = advisor.GetLogistics();
    if (!logistics) return;
    SetValue("_valueNeededQuantity", logistics->GetArrivedOverDays(GetMaterialType(), 5));
    SetValue("_valueOnPlaceQuantity", logistics->GetMaterialQuantityOnSite(GetMaterialType()));
    const Material& record = *logistics->GetMaterial(GetMaterialType());
    // The product is taken in unsigned 32 bits and the factor is applied afterwards, with the
    // fraction dropped. 7 planned at a price of 15 make 105, and a factor of 1.5 turns that into
    // 157.
    const uint32_t cost = uint32_t(planned) * uint32_t(record.GetInputPrice());
    SetWeekCost(long(float(cost) * record.GetPriceFactor()));
}

} // namespace Build
