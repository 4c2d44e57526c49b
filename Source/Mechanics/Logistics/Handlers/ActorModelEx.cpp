#include "Mechanics/Logistics/Handlers/ActorModelEx.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include "Core/ParseVector3.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {
bool Present(const ActorModelEx::AttributeMap& attributes, const char* name, float& value) {
    auto found = attributes.find(name);
    if (found == attributes.end()) return false;
    value = float(std::atof(found->second.c_str()));
    return true;
}
const char* const FunctionNames[] = {"load",  "unload",     "load_vehicle", "unload_vehicle",
                                     "place", "move_empty", "move_loaded"};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Turns (x, z) by the angle from +z to the direction, in the horizontal plane.
ActorModelEx::Point Turned(const ActorModelEx::Point& v, const ActorModelEx::Point& direction) {
    const float length = std::hypot(direction.x, direction.z);
    if (length == 0.0f) return v;
    const float s = direction.x / length, c = direction.z / length;
    return ActorModelEx::Point(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}
} // namespace

void ActorModelEx::ReadAttachment(AttributeMap& attributes) {
    if (m_currentCategory == HandlingCategoryNone)
        throw std::out_of_range("An ATTACHMENT must follow its HANDLED element");
    Attachment attachment;
    attachment.attach = attributes["attach"];
    const std::vector<std::string> names = Split(attributes["action"], ',');
    if (!names.empty()) attachment.posture = names[0];
    if (names.size() > 1) attachment.state = names[1];
    if (names.size() > 2) attachment.action = names[2];
    CategoryRecord& record = m_categories.at(size_t(m_currentCategory));
    if (attachment.posture.empty())
        record.defaultAttachment = attachment;
    else
        record.attachments.push_back(attachment);
}

void ActorModelEx::ReadFunction(AttributeMap& attributes) {
    const std::string& name = attributes["name"];
    int function = -1;
    for (int f = 0; f < FunctionCount; ++f)
        if (name == FunctionNames[f]) function = f;
    if (function < 0) throw Toolbox::ConversionError(name, "ActorModelEx", __LINE__, TARNWICK_STAMP);
    for (const std::string& category : Split(attributes["category"], '|'))
        if (!category.empty())
            m_functionCategories[size_t(function)][size_t(Logistics::GetHandlingCategoryFromString(category))] = true;
    auto animation = attributes.find("animation");
    if (animation != attributes.end()) {
        const std::vector<std::string> names = Split(animation->second, ',');
        Animation& a = m_functionAnimations[function];
        a = Animation();
        if (!names.empty()) a.posture = names[0];
        if (names.size() > 1) a.state = names[1];
        if (names.size() > 2) a.action = names[2];
    }
    auto particle = attributes.find("particle");
    if (particle != attributes.end()) m_functionParticles[function] = Split(particle->second, ',').front();
    m_currentFunction = function;
}

void ActorModelEx::ReadPlacement(AttributeMap& attributes) {
    if (m_currentFunction < 0) throw std::out_of_range("A PLACEMENT must follow its FUNCTION element");
    Placement placement;
    auto offset = attributes.find("position_offset");
    if (offset != attributes.end()) placement.positionOffset = ParseVector3(offset->second);
    auto direction = attributes.find("direction");
    if (direction != attributes.end()) placement.direction = ParseVector3(direction->second);
    m_placements[size_t(m_currentFunction)].push_back(placement);
}

bool ActorModelEx::FunctionAcceptsCategory(int function, int category) const {
    return m_functionCategories.at(size_t(function)).at(size_t(category));
}

bool ActorModelEx::GetFunctionAnimation(int function, Animation& animation) const {
    auto found = m_functionAnimations.find(function);
    if (found == m_functionAnimations.end()) return false;
    animation = found->second;
    return true;
}

void ActorModelEx::GetPlacement(int function, const Point& point, const Point& direction, Point& placed, Point& facing,
                                const std::function<bool(const Point&)>& walkable) const {
    const std::vector<Placement>& placements = m_placements.at(size_t(function));
    if (placements.empty()) {
        placed = point;
        facing = direction;
        return;
    }
    auto candidate = [&](const Placement& p) {
        const Point offset = Turned(p.positionOffset, direction);
        return Point(point.x + offset.x, point.y + offset.y, point.z + offset.z);
    };
    const Placement* chosen = &placements.front();
    for (const Placement& p : placements)
        if (walkable && walkable(candidate(p))) {
            chosen = &p;
            break;
        }
    placed = candidate(*chosen);
    facing = Turned(chosen->direction, direction);
    facing.y = 0.0f;
}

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
