/*
 * Fills a table of orders and a table of category images from one XML file, then answers look-ups
 * in both. The reader calls the Read methods as it meets elements, and m_currentCategory carries a
 * category from its own element to the images after it, so document order matters in the first
 * pass. Orders name their category themselves and need no such state. Look-ups throw
 * WorkforceDataError for a missing key instead of adding an entry.
 */
#include "Mechanics/Workforce/CrewOrderCatalog.h"
#include <cstdlib>
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Tools/Toolbox.h"

namespace Build {

// A name's place is its number, so the order must follow CrewOrder::Category: "meeting" stands
// third and reads as 2.
const char* const CrewOrder::CategoryNames[] = {"option", "punctual_order", "meeting", "end"};
// "maintenance" is 9 and the closing "end" is 10, the value a new CrewOrder has as its type.
const char* const CrewOrder::TypeNames[] = {"next_floor", "pause",       "security",  "quickness",
                                            "motivation", "quality",     "cleanness", "anti_stress",
                                            "education",  "maintenance", "end"};

namespace {

std::unique_ptr<CrewOrderCatalog>& Instance() {
    static std::unique_ptr<CrewOrderCatalog> instance;
    return instance;
}

// A missing attribute gives a reference to one shared empty string, so the Read methods need no
// check for absence.
const std::string& Attribute(const CrewOrderCatalog::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// Makes a plain function out of a member function, so that the reader can store it as a handler;
// the catalogue is found again through the reader's owner.
template <void (CrewOrderCatalog::*Handler)(const CrewOrderCatalog::Attributes&)>
Tarnwick::ZobrelItem* On(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                         Tarnwick::Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<CrewOrderCatalog>()->*Handler)(attributes);
    return nullptr;
}

} // namespace

CrewOrderCatalog& CrewOrderCatalog::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<CrewOrderCatalog>();
    return *Instance();
}

// References from GetInstance and GetOrder must not be used after this; the next GetInstance reads
// the file anew.
void CrewOrderCatalog::DeleteInstance() { Instance().reset(); }

CrewOrderCatalog::CrewOrderCatalog(const std::string& fileName) : m_fileName(fileName) {
    {
        Tarnwick::Zobrel reader(this);
        reader.RegisterHandler("CREW_ORDER_CATEGORY").function = &On<&CrewOrderCatalog::ReadCategory>;
        reader.RegisterHandler("IMAGE").function = &On<&CrewOrderCatalog::ReadImage>;
        reader.Read(fileName);
    }
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("CREW_ORDER").function = &On<&CrewOrderCatalog::ReadOrder>;
    reader.Read(fileName);
}

const CrewOrder& CrewOrderCatalog::GetOrder(int32_t type) const {
    auto found = m_orders.find(type);
    if (found == m_orders.end())
        throw TARNWICK_ERROR(WorkforceDataError, "No crew order of type " + std::to_string(type) + " in " + m_fileName);
    return *found->second;
}

std::string CrewOrderCatalog::GetImage(int32_t category, const std::string& name) const {
    auto images = m_images.find(category);
    if (images != m_images.end()) {
        auto found = images->second.find(name);
        if (found != images->second.end()) return found->second;
    }
    throw TARNWICK_ERROR(WorkforceDataError, "No image " + name + " of the crew-order category " +
                                                 std::to_string(category) + " in " + m_fileName);
}

int32_t CrewOrderCatalog::GetTypeId(const std::string& typeName) {
    return Toolbox::GetEnumFromString(CrewOrder::TypeNames, typeName);
}

void CrewOrderCatalog::ReadCategory(const Attributes& attributes) {
    m_currentCategory = Toolbox::GetEnumFromString(CrewOrder::CategoryNames, Attribute(attributes, "name"));
}

void CrewOrderCatalog::ReadImage(const Attributes& attributes) {
    // A second image of the same type in a category replaces the first.
    m_images[m_currentCategory][Attribute(attributes, "type")] = Attribute(attributes, "name");
}

void CrewOrderCatalog::ReadOrder(const Attributes& attributes) {
    auto order = std::make_shared<CrewOrder>();
    order->category = Toolbox::GetEnumFromString(CrewOrder::CategoryNames, Attribute(attributes, "category"));
    order->type = GetTypeId(Attribute(attributes, "type"));
    order->text = Attribute(attributes, "text");
    order->description = Attribute(attributes, "description");
    order->image = Attribute(attributes, "image");
    // Other categories keep 0 in the bonus fields, even when the file gives values. atoi and
    // strtof turn text that is no number into 0.
    if (order->category == CrewOrder::Meeting) {
        order->requiredBonusId = std::atoi(Attribute(attributes, "requiredBonusId").c_str());
        order->startValueBonus = std::strtof(Attribute(attributes, "startValueBonus").c_str(), nullptr);
        order->endValueBonus = std::strtof(Attribute(attributes, "endValueBonus").c_str(), nullptr);
    }
    m_orders[order->type] = order;
}

} // namespace Build
