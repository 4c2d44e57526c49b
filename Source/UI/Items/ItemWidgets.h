#pragma once
#include <CEGUI/String.h>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>
#include "Construction/Placeables/ISiteBuyable.h"

namespace CEGUI {
class Window;
}

namespace Build {

class BuildingSite;
class WorkerInfo;

// What the item kinds share: their names' and parameters' forms, the image
// and text setters of their widgets and the cost of what they show.
namespace ItemWidgets {

constexpr const char* Advisors = "Advisors";
constexpr const char* Lists = "Lists";
constexpr const char* Workmen = "Workmen";
// By facility credit, imageset "Advisors".
extern const char* const CreditImages[ISiteBuyable::KindCount];

// The parts joined by "|".
std::string Join(std::initializer_list<std::string> parts);
// Entry `index` of a parameter list as a decimal number; throws when the
// list is too short or the entry is not a number.
int32_t Number(const std::vector<std::string>& parameters, size_t index);
const std::string& Entry(const std::vector<std::string>& parameters, size_t index);

// "imageset/image" on a StaticImage; an image that no imageset defines
// leaves the widget without one.
void SetImage(CEGUI::Window* window, const std::string& imageset, const std::string& image);
std::string GetImage(const CEGUI::Window* window);
// Image lists of the widgets that have one (nothing for another widget).
void ClearImages(CEGUI::Window* window);
void AddImage(CEGUI::Window* window, const std::string& imageset, const std::string& image);
void SetImageVisible(CEGUI::Window* window, const std::string& imageset, const std::string& image, bool visible);
// A localised text by its id ("_523").
CEGUI::String Text(const std::string& id);
// A number with at most seven significant digits.
std::string Decimal(float value);

// The first credit the amounts need; -1 when they need none.
int FirstCredit(const ISiteBuyable::Amounts& cost);
// The cost widgets ("_costText" and "_costIcon" after the item's name): the
// first credit the buyable needs as "-N" with its picture, white when the
// site can give it and red when not; nothing changes when it needs none.
// Returns whether it needs one.
bool ShowCost(const std::string& itemName, const ISiteBuyable& buyable, const BuildingSite* site);

} // namespace ItemWidgets

} // namespace Build
