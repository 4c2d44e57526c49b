/*
 * Stores what a model file says about an actor's handling and answers questions about it. The Read
 * methods are order dependent: ReadHandled and ReadFunction choose the current category and
 * function, and AddFillMesh, ReadAttachment and ReadPlacement add to whichever is current. The
 * queries then pick the load's mesh by filled ratio, its attach point by the animation being
 * played, and the actor's standing place by testing spots against the path finder.
 */
#include "Mechanics/Logistics/Handlers/ActorModelEx.h"
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include "BaseActor.h"
#include "Core/ParseVector3.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "PathFinding/PathFinder.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {
// Leaves the value alone when the attribute is absent. Text that is no number still counts as
// present and reads as 0.
bool Present(const ActorModelEx::AttributeMap& attributes, const char* name, float& value) {
    auto found = attributes.find(name);
    if (found == attributes.end()) return false;
    value = float(std::atof(found->second.c_str()));
    return true;
}
// The names of a list cut at the separator.
std::vector<std::string> Names(const std::string& text, char separator) {
    std::vector<std::string> names;
    std::stringstream stream(text);
    // Empty names between separators are kept, so "a,,b" gives three names, while a separator at
    // the very end adds none.
    for (std::string name; std::getline(stream, name, separator);) names.push_back(name);
    return names;
}

// The parts are posture, state and action in this order; those not given stay empty, so
// "stand,idle" leaves the action empty.
ActorModelEx::Animation AnimationOf(const std::string& text) {
    const std::vector<std::string> names = Names(text, ',');
    ActorModelEx::Animation animation;
    if (names.size() > 0) animation.posture = names[0];
    if (names.size() > 1) animation.state = names[1];
    if (names.size() > 2) animation.action = names[2];
    return animation;
}

ActorModelEx::Point Add(const ActorModelEx::Point& a, const ActorModelEx::Point& b) {
    return ActorModelEx::Point(a.x + b.x, a.y + b.y, a.z + b.z);
}

// The vector turned about the vertical by the angle from +z to the direction.
ActorModelEx::Point TurnedTowards(const ActorModelEx::Point& v, const ActorModelEx::Point& direction) {
    // For the direction (1, 0, 0) the angle is 90 degrees, so c is 0 and s is 1, and the vector
    // (0, 0, 2) becomes (2, 0, 0). A direction without horizontal part gives angle 0 and no turn.
    const float angle = std::atan2(direction.x, direction.z);
    const float c = std::cos(angle), s = std::sin(angle);
    return ActorModelEx::Point(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

} // namespace

// The order must match the Function enum, since ReadFunction uses a name's place in this table as
// the function number.
const char* const ActorModelEx::FunctionNames[] = {"load",  "unload",     "load_vehicle", "unload_vehicle",
                                                   "place", "move_empty", "move_loaded",  "end"};

void ActorModelEx::ReadCost(AttributeMap& attributes) {
    float value = 0;
    horizontal = HandlingCost(Present(attributes, "horizontal", value) ? value : 1.0f);
    upward = HandlingCost(Present(attributes, "upward", value) ? value : 1.0f);
    downward = HandlingCost(Present(attributes, "downward", value) ? value : 1.0f);
    // Read last so that it overrides the two single costs: upward 2 with vertical 3 gives 3 both
    // ways.
    if (Present(attributes, "vertical", value)) upward = downward = HandlingCost(value);
}

void ActorModelEx::ReadHandled(AttributeMap& attributes, int32_t category) {
    CategoryRecord& record = m_categories.at(size_t(category));
    // A second HANDLED element for the same category drops the meshes and attachments gathered for
    // the first.
    record = CategoryRecord();
    // A missing quantity reads as 0, which means that the actor carries none of this category.
    record.capacity = uint16_t(std::atoi(attributes["quantity"].c_str()));
    float limit = 0;
    if (Present(attributes, "relieve_limit", limit)) {
        record.relieveLimit = limit;
        // Looked up only when a limit is given; otherwise the record's defaults stand. Any text
        // other than "false" includes the limit.
        auto included = attributes.find("limit_included");
        record.limitIncluded = included == attributes.end() || included->second != "false";
    }
    m_currentCategory = category;
}

void ActorModelEx::AddFillMesh(float filledRatio, const std::string& name) {
    auto& meshes = m_categories.at(size_t(m_currentCategory)).fillMeshes;
    meshes.push_back({filledRatio, name});
    // GetFillMesh takes the first mesh that is full enough, so it relies on this order. The stable
    // sort lets the mesh read first win among equal ratios.
    std::stable_sort(meshes.begin(), meshes.end(),
                     [](const FillMesh& a, const FillMesh& b) { return a.filledRatio < b.filledRatio; });
}

void ActorModelEx::ReadAttachment(AttributeMap& attributes) {
    Attachment entry;
    entry.attach = attributes["attach"];
    entry.animation = AnimationOf(attributes["action"]);
    CategoryRecord& record = m_categories.at(size_t(m_currentCategory));
    // The posture alone decides: an action text that starts with a comma also sets the default. A
    // later default replaces an earlier one.
    if (entry.animation.posture.empty())
        record.defaultAttachment = entry;
    else
        record.attachments.push_back(entry);
}

void ActorModelEx::ReadFunction(AttributeMap& attributes, const std::vector<int32_t>& categories) {
    const int32_t function = Toolbox::GetEnumFromString(FunctionNames, attributes["name"]);
    // Categories 0 and 2 set the bits 1 and 4, giving 5. A repeated function adds its categories
    // to the earlier ones, whereas its animation and particle replace them.
    for (int32_t category : categories) m_functionCategories[size_t(function)] |= uint8_t(1u << category);
    if (auto animation = attributes.find("animation"); animation != attributes.end())
        m_functionAnimations[function] = AnimationOf(animation->second);
    if (auto particle = attributes.find("particle"); particle != attributes.end()) {
        const std::vector<std::string> names = Names(particle->second, ',');
        // Only the first name of the list is kept. An empty attribute stores an empty name, and
        // HasFunctionParticle then still answers true.
        m_functionParticles[function] = names.empty() ? std::string() : names.front();
    }
    m_currentFunction = function;
}

void ActorModelEx::ReadPlacement(AttributeMap& attributes) {
    Placement placement;
    if (auto offset = attributes.find("position_offset"); offset != attributes.end())
        placement.positionOffset = ParseVector3(offset->second);
    if (auto direction = attributes.find("direction"); direction != attributes.end())
        placement.direction = ParseVector3(direction->second);
    // The reading order is the order of preference in GetPlacement.
    m_placements.at(size_t(m_currentFunction)).push_back(placement);
}

bool ActorModelEx::FunctionAcceptsCategory(int32_t function, int32_t category) const {
    // Both at() and test() throw std::out_of_range, the first for a bad function, the second for a
    // bad category.
    return std::bitset<HandlingCategoryCount>(m_functionCategories.at(size_t(function))).test(size_t(category));
}

void ActorModelEx::GetFunctionAnimation(int32_t function, std::string& posture, std::string& state,
                                        std::string& action) const {
    auto found = m_functionAnimations.find(function);
    if (found == m_functionAnimations.end()) return;
    posture = found->second.posture;
    state = found->second.state;
    action = found->second.action;
}

void ActorModelEx::GetFunctionParticle(int32_t function, std::string& name) const {
    auto found = m_functionParticles.find(function);
    if (found != m_functionParticles.end()) name = found->second;
}

void ActorModelEx::GetPlacement(int32_t function, const Point& point, const Point& direction, Point& outPoint,
                                Point& outDirection) const {
    const std::vector<Placement>& placements = m_placements.at(size_t(function));
    if (placements.empty()) {
        outPoint = point;
        outDirection = direction;
        return;
    }
    const Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    const Placement* chosen = &placements.front();
    // Fallback for when no spot lies in a sector. With the point (10, 0, 5), the direction (1, 0,
    // 0) and the offset (0, 0, 2) the spot is (12, 0, 5).
    Point spot = Add(point, TurnedTowards(chosen->positionOffset, direction));
    for (const Placement& placement : placements) {
        const Point candidate = Add(point, TurnedTowards(placement.positionOffset, direction));
        if (finder.HasSectorAt(Tarnwick::PathFinding::Point(candidate.x, candidate.y, candidate.z))) {
            chosen = &placement;
            spot = candidate;
            break;
        }
    }
    outPoint = spot;
    outDirection = TurnedTowards(chosen->direction, direction);
    // The actor faces along the ground even if the placement's direction slopes.
    outDirection.y = 0;
}

bool ActorModelEx::HasFillMeshFor(const CategoryRecord& record, int32_t quantity) {
    // A matching mesh with an empty name counts as none.
    return !GetFillMesh(record, quantity).empty();
}

std::string ActorModelEx::GetFillMesh(const CategoryRecord& record, int32_t quantity) {
    // A category the actor cannot carry shows no load.
    if (record.capacity <= 0) return std::string();
    // With capacity 10 and meshes at 0.25, 0.5 and 1, a quantity of 4 gives 0.4 and picks the mesh
    // at 0.5. A quantity of 12 gives 1.2, which no mesh reaches, so the name is empty.
    const float ratio = float(quantity) / float(record.capacity);
    for (const FillMesh& mesh : record.fillMeshes)
        if (mesh.filledRatio >= ratio) return mesh.name;
    return std::string();
}

std::string ActorModelEx::GetAttachPoint(const CategoryRecord& record) {
    // A record without an owner, or whose owner has no actor, uses the default attach point.
    const Tarnwick::BaseActor* actor = record.owner ? record.owner->GetActor() : nullptr;
    if (actor)
        for (const Attachment& entry : record.attachments)
            if (actor->IsPlaying(entry.animation.posture, entry.animation.state, entry.animation.action))
                return entry.attach;
    return record.defaultAttachment.attach;
}

int32_t ActorModelEx::GetCapacity(int category) const {
    // Answers 0 for a category out of range, where GetCategory throws.
    return category >= 0 && category < HandlingCategoryCount ? m_categories[size_t(category)].capacity : 0;
}

} // namespace Build
