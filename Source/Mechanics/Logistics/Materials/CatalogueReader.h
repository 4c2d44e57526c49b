#pragma once
#include <map>
#include <memory>
#include <string>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class Zobrel;
class ZobrelItem;
} // namespace Tarnwick

namespace Build {

class Material;

// Reads the material catalogue file: CATEGORY sets the handling category of
// the MATERIAL elements that follow, and DELIVERY, LOGICAL_SIZE, LIFETIME and
// SOUND complete the last MATERIAL. Faults name the element and the file.
class CatalogueReader {
public:
    using Catalogue = std::map<int32_t, std::shared_ptr<Material>>;

    CatalogueReader(Catalogue& catalogue, std::string file) : m_catalogue(catalogue), m_file(std::move(file)) {}

    // Fills the catalogue; a record replaces an earlier one of its type.
    void Read();

private:
    using AttributeMap = std::map<std::string, std::string>;

    void OnCategory(AttributeMap& attributes);
    void OnMaterial(AttributeMap& attributes);
    void OnDelivery(AttributeMap& attributes);
    void OnLogicalSize(AttributeMap& attributes);
    void OnLifetime(AttributeMap& attributes);
    void OnSound(AttributeMap& attributes);
    // The material the element completes; a fault when none was read.
    Material& Current(const char* element);
    [[noreturn]] void Fail(const char* element, const std::string& reason) const;

    template <void (CatalogueReader::*Handler)(AttributeMap&)>
    static Tarnwick::ZobrelItem* Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem* parent, bool* deleteItem,
                                          AttributeMap& attributes);

    Catalogue& m_catalogue;
    std::string m_file;
    int32_t m_currentCategory = HandlingCategoryNone;
    int32_t m_currentMaterial = MaterialNone;
};

} // namespace Build
