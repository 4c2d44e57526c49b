#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Mechanics/Workforce/CrewOrder.h"
#include "Tools/Zobrel.h"

namespace Build {

// The orders the player can give crews, by type, and the images of their
// categories, read from the crew-order file (twice: the categories' images
// first, then the orders). Made, and read, on first use.
class CrewOrderCatalog {
public:
    static constexpr const char* FileName = "Data/Configuration/CrewOrder.xml";
    using Attributes = Tarnwick::Zobrel::AttributeMap;

    static CrewOrderCatalog& GetInstance();
    static void DeleteInstance();
    // Reads the file; a catalogue of tests reads its own.
    explicit CrewOrderCatalog(const std::string& fileName = FileName);

    // Each throws a configuration error for a key the file did not give.
    const CrewOrder& GetOrder(int32_t type) const;
    std::string GetImage(int32_t category, const std::string& name) const;
    static int32_t GetTypeId(const std::string& typeName);
    const std::map<int32_t, std::shared_ptr<CrewOrder>>& GetOrders() const { return m_orders; }

    void ReadCategory(const Attributes& attributes);
    void ReadImage(const Attributes& attributes);
    void ReadOrder(const Attributes& attributes);

private:
    std::string m_fileName;
    std::map<int32_t, std::shared_ptr<CrewOrder>> m_orders;
    int32_t m_currentCategory = 0;
    std::map<int32_t, std::map<std::string, std::string>> m_images;
};

} // namespace Build
