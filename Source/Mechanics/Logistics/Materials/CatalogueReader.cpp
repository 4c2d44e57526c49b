/*
 * Turns the elements of the catalogue file into Material records, driven by callbacks from the
 * XML-like reader. State passes between callbacks through two members: the current category, which
 * a new material copies, and the current material type, through which later elements find the
 * record to complete. Element order in the file therefore matters. Names are translated through
 * the NameTable lists and display steps through MaterialStepTables; a name that fails those
 * lookups ends the reading with an exception.
 */
#include "Mechanics/Logistics/Materials/CatalogueReader.h"
#include <cstdlib>
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Materials/MaterialStepTables.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {
// An attribute given in the element, as opposed to one that reads as "".
const std::string* Given(const std::map<std::string, std::string>& attributes, const char* name) {
    // Searching with find leaves the map unchanged. Indexing with [] would insert a missing name
    // as "", and a later call here would then take it for given. The pointer refers into the map,
    // so it is good for as long as the entry stays there.
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}
} // namespace

// The handler is a template argument, so each instantiation is a plain static function that fits
// the reader's callback slot. The object comes back through GetOwner, which relies on Read having
// built the reader with this.
template <void (CatalogueReader::*Handler)(CatalogueReader::AttributeMap&)>
Tarnwick::ZobrelItem* CatalogueReader::Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                                AttributeMap& attributes) {
    (reader->GetOwner<CatalogueReader>()->*Handler)(attributes);
    return nullptr;
}

void CatalogueReader::Read() {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("CATEGORY").function = &Dispatch<&CatalogueReader::OnCategory>;
    reader.RegisterHandler("MATERIAL").function = &Dispatch<&CatalogueReader::OnMaterial>;
    reader.RegisterHandler("DELIVERY").function = &Dispatch<&CatalogueReader::OnDelivery>;
    reader.RegisterHandler("LOGICAL_SIZE").function = &Dispatch<&CatalogueReader::OnLogicalSize>;
    reader.RegisterHandler("LIFETIME").function = &Dispatch<&CatalogueReader::OnLifetime>;
    reader.RegisterHandler("SOUND").function = &Dispatch<&CatalogueReader::OnSound>;
    reader.Read(m_file);
    // Forgets the last material, so a completing element at the start of another Read cannot
    // change a record from this one.
    m_currentMaterial = MaterialNone;
}

void CatalogueReader::Fail(const char* element, const std::string& reason) const {
    throw TARNWICK_ERROR(LogisticsDataError, LogisticsDataError::Text(element, m_file, reason));
}

Material& CatalogueReader::Current(const char* element) {
    // The record is looked up by type at each call, with find, so that a missing one is reported
    // and no null entry is added to the catalogue.
    auto found = m_catalogue.find(m_currentMaterial);
    if (found == m_catalogue.end()) Fail(element, std::string(element) + " must follow a MATERIAL");
    return *found->second;
}

void CatalogueReader::OnCategory(AttributeMap& attributes) {
    int category = 0;
    if (!NameTable::HandlingCategories().Find(attributes["name"], category))
        Fail("CATEGORY", "Unknown handling category " + attributes["name"]);
    // Reached only for a known name, since Fail throws; it then holds for the following materials
    // until the next CATEGORY.
    m_currentCategory = category;
}

void CatalogueReader::OnMaterial(AttributeMap& attributes) {
    const std::string& name = attributes["name"];
    auto material = std::make_shared<Material>(Logistics::GetMaterialTypeFromString(name));
    int category = 0;
    if (!NameTable::MaterialCategories().Find(attributes["type"], category))
        Fail("MATERIAL", "Unknown material category " + attributes["type"] + " of " + name);
    if (m_currentCategory == HandlingCategoryNone) Fail("MATERIAL", name + " has no CATEGORY before it");
    material->m_name = name;
    material->m_materialCategory = category;
    material->m_handlingCategory = m_currentCategory;
    // A missing or non-numeric full_quantity reads as 0 and so fails the check below.
    material->m_fullQuantity = uint16_t(std::atoi(attributes["full_quantity"].c_str()));
    // A full unit is shown in four steps: less than four cannot be split.
    if (material->m_fullQuantity < 4)
        Fail("MATERIAL", name + " needs a full_quantity of at least 4, not \"" + attributes["full_quantity"] + "\"");
    material->m_text = name + attributes["text"];
    material->m_description = attributes["description"];
    const auto& steps = MaterialStepTables::Steps();
    const auto& steps1x1 = MaterialStepTables::Steps1x1();
    // Steps count from 0 in the record but from 1 in the table keys: step 0 of Steel reads
    // "Steel_1" and "Steel_1x1_1". Both tables must know the material.
    for (int step = 0; step < 4; ++step) {
        auto full = steps.find(name + "_" + std::to_string(step + 1));
        auto oneCell = steps1x1.find(name + "_1x1_" + std::to_string(step + 1));
        if (full == steps.end() || oneCell == steps1x1.end()) Fail("MATERIAL", "No display steps for " + name);
        material->m_steps.SetComponent(step, full->second);
        material->m_steps1x1.SetComponent(step, oneCell->second);
    }
    const int32_t type = material->m_type;
    // Stored only after the checks above, so a rejected element leaves an earlier record of the
    // type in place. The prices below still reach the stored record, because the pointer is
    // shared.
    m_catalogue[type] = material;
    m_currentMaterial = type;
    const std::string* input = Given(attributes, "input_price");
    const std::string* output = Given(attributes, "output_price");
    material->m_inputPrice = input ? std::atoi(input->c_str()) : 0;
    // Without an output price the input price serves for both: an input_price of 120 alone gives
    // 120 and 120, while a given output_price of "0" stays 0.
    material->m_outputPrice = output ? std::atoi(output->c_str()) : material->m_inputPrice;
}

void CatalogueReader::OnDelivery(AttributeMap& attributes) {
    Material& material = Current("DELIVERY");
    material.m_deliveryInput = attributes["input"];
    material.m_deliveryOutput = attributes["output"];
}

void CatalogueReader::OnLogicalSize(AttributeMap& attributes) {
    Material& material = Current("LOGICAL_SIZE");
    // An attribute left out reads as 0 and replaces the default of 1; a material with no
    // LOGICAL_SIZE at all stays 1 by 1.
    material.m_width = int16_t(std::atoi(attributes["width"].c_str()));
    material.m_height = int16_t(std::atoi(attributes["height"].c_str()));
}

void CatalogueReader::OnLifetime(AttributeMap& attributes) {
    Material& material = Current("LIFETIME");
    const int32_t lifetime = std::atoi(attributes["gameLifeTimeInSecs"].c_str());
    const std::string* version = Given(attributes, "expiredVersionMaterial");
    // Without an expired version the material keeps its own type, which CheckExpiry reads as not
    // turning into anything else.
    const int32_t expiredVersion = version ? Logistics::GetMaterialTypeFromString(*version) : material.m_type;
    const std::string* moral = Given(attributes, "moral");
    material.SetLifetime(lifetime, expiredVersion, attributes["expiredParticle"],
                         moral ? float(std::atof(moral->c_str())) : 0.0f);
    // The weather names double as attribute names, and their numbers index the factor array. A
    // weather that is not given keeps the factor 1, which leaves the lifetime unchanged.
    for (const auto& weather : NameTable::WeatherKinds().GetEntries())
        if (const std::string* factor = Given(attributes, weather.first.c_str()))
            material.m_weatherFactor[size_t(weather.second)] = float(std::atof(factor->c_str()));
}

void CatalogueReader::OnSound(AttributeMap& attributes) {
    Material& material = Current("SOUND");
    Material::Sound sound;
    sound.sample = attributes["sample"];
    // Without a loader the sample name is still recorded and the id stays 0. A second SOUND for
    // the same actor replaces the first.
    const auto& load = LogisticsServices::Get().loadSound;
    if (load) sound.id = load(sound.sample);
    material.m_sounds[attributes["actor"]] = sound;
}

} // namespace Build
