#include "Mechanics/Logistics/Handlers/ActorModelEx.h"
#include <algorithm>
#include <cstdlib>

namespace Build {

namespace {
bool Present(const ActorModelEx::AttributeMap& attributes, const char* name, float& value) {
    auto found = attributes.find(name);
    if (found == attributes.end()) return false;
    value = float(std::atof(found->second.c_str()));
    return true;
}
} // namespace

void ActorModelEx::ReadCost(AttributeMap& attributes) {
    float value = 0;
    if (Present(attributes, "horizontal", value)) horizontal = HandlingCost(value);
    if (Present(attributes, "upward", value)) upward = HandlingCost(value);
    if (Present(attributes, "downward", value)) downward = HandlingCost(value);
    vertical = Present(attributes, "vertical", value) ? HandlingCost(value) : upward;
}

void ActorModelEx::ReadHandled(AttributeMap& attributes, int32_t category) {
    CategoryRecord& record = m_categories.at(size_t(category));
    record = CategoryRecord();
    record.capacity = uint16_t(std::atoi(attributes["quantity"].c_str()));
    float limit = 0;
    if (Present(attributes, "relieve_limit", limit)) {
        record.relieveLimit = limit;
        auto included = attributes.find("limit_included");
        record.limitIncluded = included == attributes.end() || included->second != "false";
    }
    m_currentCategory = category;
}

void ActorModelEx::AddFillMesh(float filledRatio, const std::string& name) {
    auto& meshes = m_categories.at(size_t(m_currentCategory)).fillMeshes;
    meshes.push_back({filledRatio, name});
    std::stable_sort(meshes.begin(), meshes.end(),
                     [](const FillMesh& a, const FillMesh& b) { return a.filledRatio < b.filledRatio; });
}

int32_t ActorModelEx::GetCapacity(int category) const {
    return category >= 0 && category < HandlingCategoryCount ? m_categories[size_t(category)].capacity : 0;
}

} // namespace Build
