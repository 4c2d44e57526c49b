#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Construction/Facilities/FacilityCatalogEntry.h"
#include "Tools/Zobrel.h"

namespace Build {

class Facility;

// Every facility type the player can buy: its entry (category, texts,
// picture, credits, running cost and the factor on it) and the prototype
// from which every placed or loaded facility of the type is copied. A
// dumpster's prototype is its facility part and the material it stores: its
// storage is made with the facility, on the level's logistics, which the
// catalogue may outlive or come before. It reads
// Configuration/Facility.xml when first used and owns the prototypes. The
// game deletes it when a level or menu ends, so that the next starts with a
// factor of 1.0.
class FacilityCatalog {
public:
    static constexpr const char* FileName = "Configuration/Facility.xml";
    static constexpr int32_t TypeCount = 14;
    static constexpr int32_t CategoryCount = 4;
    static const char* const CategoryNames[CategoryCount + 1];
    static const char* const TypeNames[TypeCount + 1];
    static const char* const CreditNames[FacilityCatalogEntry::CreditCount + 1];
    static const char* const CreditTextIds[FacilityCatalogEntry::CreditCount];

    // Made on first use (reading the file), deleted by DeleteInstance.
    static FacilityCatalog& GetInstance();
    // Whether one is made (GetInstance would read the file).
    static bool HasInstance();
    static void DeleteInstance();
    // Another catalogue becomes the shared one (tests, tools).
    static void SetInstance(std::unique_ptr<FacilityCatalog> catalog);
    // Made from another file, for tests and tools.
    explicit FacilityCatalog(const std::string& fileName);
    ~FacilityCatalog();
    FacilityCatalog(const FacilityCatalog&) = delete;
    FacilityCatalog& operator=(const FacilityCatalog&) = delete;

    // A new facility copied from the type's prototype; a type without one is
    // a configuration error naming the file. A dumpster is a storage of the
    // level's logistics (a Tarnwick::Error without one), owned whole by the
    // pointer to its facility part.
    std::shared_ptr<Facility> CreateFacility(int32_t type) const;
    bool HasPrototype(int32_t type) const { return m_prototypes.count(type) != 0; }
    const Facility* GetPrototype(int32_t type) const;
    // The material a dumpster type stores, MaterialNone for other types.
    int32_t GetWasteMaterial(int32_t type) const;

    // The names must be in their tables (Toolbox::ConversionError otherwise).
    static int32_t GetFacilityTypeFromString(const std::string& name);
    static int32_t GetFacilityCategoryFromString(const std::string& name);
    // "concretePlant", the first name in alphabetical order, for a number out of the table.
    static std::string GetFacilityTypeName(int32_t type);
    static std::string GetCreditName(int32_t credit);
    static std::string GetCreditTextId(int32_t credit);
    static int32_t GetLegoSubtypeFromString(const std::string& name);
    static int32_t GetLegoComponentTypeFromString(const std::string& name);

    // The type's entry; the defaults for a number out of the table.
    const FacilityCatalogEntry& GetEntry(int32_t type) const;
    // The factor on every type's running cost.
    void SetCostMultiplier(float factor);
    // The regular cost times its factor, toward zero, held within 16 bits.
    int16_t GetRunningCost(int32_t type) const;
    const std::string& GetFileName() const { return m_fileName; }

    // ---- reading the file
    void ReadCategory(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadFacility(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadPlacement(const Tarnwick::Zobrel::AttributeMap& attributes);
    void ReadCredits(const Tarnwick::Zobrel::AttributeMap& attributes, bool gains);

private:
    // A configuration error naming the element and the file.
    [[noreturn]] void Fail(const std::string& element, const std::string& reason) const;

    std::string m_fileName;
    std::map<int32_t, std::unique_ptr<Facility>> m_prototypes;
    // The dumpster types' materials.
    std::map<int32_t, int32_t> m_wasteMaterials;
    std::array<FacilityCatalogEntry, TypeCount> m_entries;
    std::array<bool, TypeCount> m_placed{};
    int32_t m_currentCategory = CategoryCount;
    int32_t m_currentType = TypeCount;
};

} // namespace Build
