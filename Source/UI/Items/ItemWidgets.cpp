/*
 * Holds the helpers the item panels share, without any state of its own beyond constant tables.
 * Parameter lists are read with Entry and Number, which throw on bad input, and Join makes
 * registered names of them. The image functions check that an image is defined before they hand it
 * to CEGUI. ShowCost ties the pieces together: it picks a credit with FirstCredit, colours the
 * text by what the site can give and sets the matching picture.
 */
#include "UI/Items/ItemWidgets.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Construction/BuildingSite.h"
#include "Graphics/GUIWidgetHandler.h"
#include "MultiImage.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"

namespace Build {
namespace ItemWidgets {

// Indexed by the result of FirstCredit, so the order has to follow the credit kinds; kind 2 shows
// "FacilityCreditRefectory". A kind added without a name here would leave a null entry.
const char* const CreditImages[ISiteBuyable::KindCount] = {
    "FacilityCreditOffice",      "FacilityCreditMeetingRoom", "FacilityCreditRefectory",
    "FacilityCreditLockerRoom",  "FacilityCreditShop",        "FacilityCreditPhone",
    "FacilityCreditElectricity", "FacilityCreditWater",       "FacilityCreditDraining"};

namespace {
// Every image of the item lists is drawn untinted, at its own offsets.
const CEGUI::ColourRect Untinted(CEGUI::Colour(0));
} // namespace

std::string Join(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // The separator depends on the text so far, not on the position: {"a", "", "b"} gives
        // "a||b", but {"", "a"} gives just "a".
        if (!joined.empty()) joined += '|';
        joined += part;
    }
    return joined;
}

const std::string& Entry(const std::vector<std::string>& parameters, size_t index) {
    // Index 3 in a list of three reports "holds 3 entries, not 4".
    if (index >= parameters.size())
        throw TARNWICK_ERROR(Tarnwick::Error, "An item's parameter list holds " + std::to_string(parameters.size()) +
                                                  " entries, not " + std::to_string(index + 1));
    return parameters[index];
}

int32_t Number(const std::vector<std::string>& parameters, size_t index) {
    const std::string& text = Entry(parameters, index);
    try {
        size_t used = 0;
        const long value = std::stol(text, &used, 10);
        // std::stol stops at the first character that is no digit, so "12x" parses as 12 with 2
        // characters used of 3. The comparison rejects it, and it ends in the same throw as text
        // without a number.
        if (used == text.size()) return int32_t(value);
    } catch (const std::exception&) {}
    throw TARNWICK_ERROR(Tarnwick::Error, "An item's parameter \"" + text + "\" is not a number");
}

void SetImage(CEGUI::Window* window, const std::string& imageset, const std::string& image) {
    const std::string name = imageset + "/" + image;
    // An empty property clears the widget's picture.
    const bool defined = !image.empty() && CEGUI::ImageManager::getSingleton().isDefined(name);
    window->setProperty("Image", defined ? name : std::string());
}

std::string GetImage(const CEGUI::Window* window) { return window->getProperty("Image").c_str(); }

void ClearImages(CEGUI::Window* window) {
    if (auto* images = dynamic_cast<CEGUI::MultiImage*>(window)) images->ClearImages();
}

void AddImage(CEGUI::Window* window, const std::string& imageset, const std::string& image) {
    // The cast gives null for another kind of widget and for a null window, and both are then
    // passed over.
    auto* images = dynamic_cast<CEGUI::MultiImage*>(window);
    if (images && CEGUI::ImageManager::getSingleton().isDefined(imageset + "/" + image))
        images->AddImage(imageset, image, 0, 0, 1.0f, CEGUI::MultiImage::None, Untinted);
}

void SetImageVisible(CEGUI::Window* window, const std::string& imageset, const std::string& image, bool visible) {
    auto* images = dynamic_cast<CEGUI::MultiImage*>(window);
    if (images && CEGUI::ImageManager::getSingleton().isDefined(imageset + "/" + image) &&
        images->HasImage(imageset, image))
        images->SetVisibilityImage(imageset, image, visible);
}

CEGUI::String Text(const std::string& id) { return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id); }

std::string Decimal(float value) {
    char text[32];
    // Trailing zeros are dropped: 12.50 shows as "12.5", while 12345678 turns to "1.234568e+07".
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

// Amounts of {0, 0, 3, 1} followed by zeros give 2; the later 1 is not reported.
int FirstCredit(const ISiteBuyable::Amounts& cost) {
    for (size_t kind = 0; kind < cost.size(); ++kind)
        if (cost[kind] != 0) return int(kind);
    return -1;
}

bool ShowCost(const std::string& itemName, const ISiteBuyable& buyable, const BuildingSite* site) {
    const int credit = FirstCredit(buyable.GetCost());
    // Left before the widgets are looked up, so an item without a cost needs no cost widgets.
    if (credit < 0) return false;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    CEGUI::Window* text = widgets.GetWidget(itemName + "_costText");
    CEGUI::Window* icon = widgets.GetWidget(itemName + "_costIcon");
    // Without a site nothing is affordable and the text is red. The site is asked about the whole
    // buyable, not only the credit shown.
    const bool affordable = site && site->HasFacilityCredits(buyable);
    const CEGUI::Colour colour = affordable ? CEGUI::Colour(1, 1, 1, 1) : CEGUI::Colour(1, 0, 0, 1);
    text->setProperty("TextColours", CEGUI::PropertyHelper<CEGUI::ColourRect>::toString(CEGUI::ColourRect(colour)));
    text->setText("-" + std::to_string(buyable.GetCost()[size_t(credit)]));
    SetImage(icon, Advisors, CreditImages[credit]);
    return true;
}

} // namespace ItemWidgets
} // namespace Build
