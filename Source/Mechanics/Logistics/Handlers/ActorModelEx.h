#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingCost.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

class IMaterialHandler;

// The game part of an actor model: what the actor can carry of each handling
// category, how its load is shown, and what its moves cost.
class ActorModelEx {
public:
    using AttributeMap = std::map<std::string, std::string>;

    struct FillMesh {
        float filledRatio;
        std::string name;
    };
    struct CategoryRecord {
        int32_t capacity = 0; // what the actor carries at once; 0: none of it
        float relieveLimit = 2.0f;
        bool limitIncluded = true;
        std::vector<FillMesh> fillMeshes;  // ascending filled ratio
        IMaterialHandler* owner = nullptr; // the handler that holds this copy
    };

    // COST: each of horizontal, upward and downward given sets its cost; an
    // absent vertical takes the upward value.
    void ReadCost(AttributeMap& attributes);
    // HANDLED: a fresh record for the category; it becomes the current one.
    // The category is the handling category number of the name.
    void ReadHandled(AttributeMap& attributes, int32_t category);
    // A MESH of the current category, kept in ascending filled ratio.
    void AddFillMesh(float filledRatio, const std::string& name);

    const CategoryRecord& GetCategory(int category) const { return m_categories.at(size_t(category)); }
    CategoryRecord& GetCategory(int category) { return m_categories.at(size_t(category)); }
    int32_t GetCapacity(int category) const;
    int32_t GetCurrentCategory() const { return m_currentCategory; }

    HandlingCost horizontal{1.0f};
    HandlingCost upward{1.0f};
    HandlingCost downward{1.0f};
    HandlingCost vertical{1.0f};

private:
    std::array<CategoryRecord, HandlingCategoryCount> m_categories;
    int32_t m_currentCategory = HandlingCategoryNone;
};

} // namespace Build
