/*
 * Reads a scene file into a tree of nodes. Read registers one handler per element type, and
 * Dispatch leads from the reader to the member function. Each handler makes a node and gives it to
 * Place, which hangs it under the innermost open element and keeps it open until End. An INCLUDE
 * builds another SceneFileNode in the same way, linked to its includer while it is being read. The
 * tree and the mesh table hold plain pointers; m_ownedNodes keeps the nodes alive.
 */
#include "Graphics/SceneFileNode.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "Graphics/BatchGroupNode.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/LightNode.h"
#include "Graphics/Mesh.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

namespace Tarnwick::Graphics {

namespace {
constexpr float DegreesToRadians = 0.017453292f;

const std::string* Find(const Zobrel::AttributeMap& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// The whole text must be a finite number.
float Number(const Zobrel::AttributeMap& attributes, const char* element, const char* name) {
    const std::string* text = Find(attributes, name);
    // A missing attribute counts as 0; only one that is present and malformed throws.
    if (!text) return 0;
    float value = 0;
    const char* end = text->data() + text->size();
    auto [at, error] = std::from_chars(text->data(), end, value);
    // from_chars skips no blanks and takes no plus sign, so " 5", "+5" and "5m" are all refused.
    if (text->empty() || error != std::errc() || at != end || !std::isfinite(value))
        throw TARNWICK_ERROR(Error,
                             std::string(element) + " attribute \"" + name + "\" is not a number: \"" + *text + "\"");
    return value;
}

// The number a text begins with, 0 when it begins with none.
double LeadingNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    // from_chars accepts a minus but no plus, so the plus is skipped here: " +12abc" gives 12.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    std::from_chars(begin, end, value);
    return std::isfinite(value) ? value : 0;
}

float Lenient(const Zobrel::AttributeMap& attributes, const char* name, float fallback) {
    const std::string* text = Find(attributes, name);
    return text ? static_cast<float>(LeadingNumber(*text)) : fallback;
}

// 2 to the power of the attribute; powers below 1 (and beyond what an int holds) are brought in range.
int PowerOfTwo(const Zobrel::AttributeMap& attributes, const char* name, int fallback) {
    const std::string* text = Find(attributes, name);
    if (!text) return fallback;
    // "3.9" gives 8, "0" gives 2 and "99" gives 2^30. Clamping before the cast keeps the shift
    // valid for an int.
    double n = std::trunc(LeadingNumber(*text));
    return 1 << static_cast<int>(std::clamp(n, 1.0, 30.0));
}

struct Placement {
    Point3 position;
    float yaw = 0, pitch = 0, roll = 0;
};

// Angles are given in degrees and kept in radians. Without "oriented" the angle attributes are not
// even looked at, so a bad one raises no error.
Placement ReadPlacement(const Zobrel::AttributeMap& attributes, const char* element, bool oriented) {
    Placement p;
    p.position =
        Point3(Number(attributes, element, "x"), Number(attributes, element, "y"), Number(attributes, element, "z"));
    if (oriented) {
        p.yaw = Number(attributes, element, "yaw") * DegreesToRadians;
        p.pitch = Number(attributes, element, "pitch") * DegreesToRadians;
        p.roll = Number(attributes, element, "roll") * DegreesToRadians;
    }
    return p;
}

// Keep the order of the turns: rotations about different axes do not commute.
void Apply(SceneGraphNode& node, const Placement& p) {
    node.SetPosition(p.position);
    node.Yaw(p.yaw);
    node.Pitch(p.pitch);
    node.Roll(p.roll);
}

// Brings different spellings of one path, such as "a/../b" and "b", to the same text, so that the
// include check can compare strings. If that fails, the path is used as it stands.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}
} // namespace

SceneFileNode::SceneFileNode(const std::string& fileName) : SceneFileNode(fileName, nullptr) {}

SceneFileNode::SceneFileNode(const std::string& fileName, SceneFileNode* includer)
    : m_fileName(fileName), m_lightCounter(0), m_includer(includer), m_path(Canonical(Stream::FindFile(fileName))) {
    m_typeText = "scene";
    size_t depth = 0;
    // Only the files that are still open above this one are compared, so a scene may include the
    // same file twice side by side but not inside itself. Depth ends as the number of files above,
    // 0 for the outermost.
    for (SceneFileNode* at = includer; at; at = at->m_includer, ++depth)
        if (at->m_path == m_path)
            throw TARNWICK_ERROR(ZobrelError,
                                 "Scene file " + fileName + " includes itself, from " + includer->m_fileName);
    if (depth > MaxIncludeDepth)
        throw TARNWICK_ERROR(ZobrelError, "Scene file " + fileName + " is included more than " +
                                              std::to_string(MaxIncludeDepth) + " levels deep, from " +
                                              includer->m_fileName);
    // The destructor does not run for an object whose constructor throws, so the clean-up has to
    // happen here.
    try {
        Read();
    } catch (...) {
        // Nothing half-read stays: the meshes go back to their pool.
        RemoveAllChildren();
        throw;
    }
    // The includer matters only during reading. Afterwards this node counts as its own outermost
    // file and keeps no pointer to a node that may go before it.
    m_includer = nullptr;
}

SceneFileNode::~SceneFileNode() {
    // The table points into the nodes, so it is emptied before they are released.
    m_meshTable.clear();
    ReleaseNodes();
}

// The reader takes a plain function, so each handler gets its own instance of this template, which
// finds the scene as the reader's owner and calls the member on it.
template <ZobrelItem* (SceneFileNode::*Handle)(Zobrel::AttributeMap&)>
ZobrelItem* SceneFileNode::Dispatch(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    auto* scene = reader->GetOwner<SceneFileNode>();
    // The reader reports where the element is; what was wrong with it is kept here.
    try {
        return (scene->*Handle)(attributes);
    } catch (const Error& e) {
        scene->m_failure = e.GetMessage();
        throw;
    } catch (const Stream::StreamError& e) {
        scene->m_failure = e.GetText();
        throw;
    }
}

void SceneFileNode::Read() {
    Zobrel reader(this);
    reader.RegisterHandler("INCLUDE").function = &Dispatch<&SceneFileNode::OnInclude>;
    reader.RegisterHandler("GROUP").function = &Dispatch<&SceneFileNode::OnGroup>;
    reader.RegisterHandler("ENTITY").function = &Dispatch<&SceneFileNode::OnEntity>;
    reader.RegisterHandler("LIGHT").function = &Dispatch<&SceneFileNode::OnLight>;
    try {
        reader.Read(m_fileName);
    } catch (const ZobrelError& e) {
        // An empty m_failure means that no handler recorded a reason, so the reader's error goes
        // on unchanged.
        if (m_failure.empty()) throw;
        throw TARNWICK_ERROR(ZobrelError, e.GetMessage() + ": " + m_failure);
    }
}

SceneFileNode& SceneFileNode::Outermost() {
    SceneFileNode* at = this;
    while (at->m_includer) at = at->m_includer;
    return *at;
}

void SceneFileNode::Place(const std::shared_ptr<SceneGraphNode>& node, const Zobrel::AttributeMap& attributes) {
    if (const std::string* detail = Find(attributes, "detail_level")) node->SetDetailLevel(*detail);
    m_ownedNodes.push_back(node);
    // The parent is read before the node itself is pushed. Elements that follow are placed under
    // this node until End pops it.
    SceneGraphNode* parent = m_groupStack.empty() ? this : m_groupStack.back();
    parent->AddChild(node.get());
    m_groupStack.push_back(node.get());
}

// Handlers return this only after Place has pushed a node, and null when they pushed none, which
// keeps pushes and pops in pairs.
void SceneFileNode::End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string&, const std::wstring&) {
    if (!m_groupStack.empty()) m_groupStack.pop_back();
}

ZobrelItem* SceneFileNode::OnInclude(Zobrel::AttributeMap& attributes) {
    const std::string* name = Find(attributes, "name");
    if (!name) return nullptr;
    // Read first, so that a bad number is reported before the included file is loaded.
    const Placement placement = ReadPlacement(attributes, "INCLUDE", true);
    // The whole included file is read inside this constructor, with its own reader and group
    // stack.
    std::shared_ptr<SceneFileNode> scene(new SceneFileNode(*name, this));
    Apply(*scene, placement);
    Place(scene, attributes);
    scene->NotifyChanged(true);
    return this;
}

ZobrelItem* SceneFileNode::OnGroup(Zobrel::AttributeMap& attributes) {
    const Placement placement = ReadPlacement(attributes, "GROUP", true);
    const std::string* mode = Find(attributes, "batchmode");
    std::shared_ptr<SceneGraphNode> group;
    if (mode && *mode == "fusion") {
        group = std::make_shared<BatchGroupNode>();
    } else if (mode && *mode == "impostor") {
        const std::string* angle = Find(attributes, "errorAngle");
        // The angle is in degrees and its radians are taken from 1: an errorAngle of 10 gives
        // about 0.825.
        const float threshold = angle ? 1 - static_cast<float>(LeadingNumber(*angle)) * DegreesToRadians
                                      : ImpostorGroupNode::DefaultThreshold;
        // The attributes are exponents, so "8" means 256, while the defaults are used as they are.
        group = std::make_shared<ImpostorGroupNode>(
            PowerOfTwo(attributes, "maxImpostorSize", ImpostorGroupNode::DefaultMaxImpostorSize),
            PowerOfTwo(attributes, "maxImpostorTexSize", ImpostorGroupNode::DefaultMaxTextureSize), threshold);
    } else {
        group = std::make_shared<SceneGraphNode>();
    }
    Apply(*group, placement);
    Place(group, attributes);
    group->NotifyChanged(true);
    return this;
}

ZobrelItem* SceneFileNode::OnEntity(Zobrel::AttributeMap& attributes) {
    const Placement placement = ReadPlacement(attributes, "ENTITY", true);
    const std::string* name = Find(attributes, "mesh");
    const std::string mesh = name ? *name : std::string();
    auto node = std::make_shared<Mesh>();
    node->SetMesh(mesh); // a mesh that cannot be made leaves the fallback
    Apply(*node, placement);
    Place(node, attributes);
    // Keyed by the name as written in the file; a later entity with the same mesh takes over the
    // entry.
    m_meshTable[mesh] = node.get();
    return this;
}

// Lights are numbered through the file and the files it includes, so that an
// included file's lights do not take names already given.
ZobrelItem* SceneFileNode::OnLight(Zobrel::AttributeMap& attributes) {
    const std::string* type = Find(attributes, "type");
    if (!type) return nullptr;
    const Point3 position = ReadPlacement(attributes, "LIGHT", false).position;
    // Colours are read leniently: a missing one is 1, and text that does not begin with a number
    // is 0.
    const float red = Lenient(attributes, "diffuse_red", 1), green = Lenient(attributes, "diffuse_green", 1),
                blue = Lenient(attributes, "diffuse_blue", 1);
    // The outermost file's counter is shared by all the files being read under it: if it has named
    // light001 and light002, an included file goes on with light003.
    int& counter = Outermost().m_lightCounter;
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d", "light", ++counter);
    // An unknown type gives -1; the light is still numbered and placed, but gets neither position
    // nor direction.
    const int kind = *type == "point"         ? LightNode::Point
                     : *type == "spot"        ? LightNode::Spot
                     : *type == "directional" ? LightNode::Directional
                                              : -1;
    auto light = std::make_shared<LightNode>();
    light->CreateLight(name, kind);
    // The same x, y and z serve as a place for point and spot lights and as a direction for
    // directional ones.
    if (kind == LightNode::Point || kind == LightNode::Spot)
        light->SetPosition(position);
    else if (kind == LightNode::Directional)
        light->SetDirection(position);
    light->SetDiffuseColour(red, green, blue);
    Place(light, attributes);
    return this;
}

void SceneFileNode::SetMeshVisible(const std::string& name, bool visible) {
    // "Gate" looks for "Levels/Gate.mesh", so only meshes the file names in that form are reached;
    // unknown names are ignored.
    auto found = m_meshTable.find("Levels/" + name + ".mesh");
    if (found == m_meshTable.end()) return;
    if (visible)
        found->second->Show();
    else
        found->second->Hide();
}

void SceneFileNode::RemoveAllChildren() {
    // The children are detached while they still exist; releasing them first would leave the tree
    // with dangling pointers.
    SceneGraphNode::RemoveAllChildren();
    NotifyChanged(false);
    ReleaseNodes();
    m_meshTable.clear();
}

// The last made first: children go before the nodes they hang under.
void SceneFileNode::ReleaseNodes() {
    while (!m_ownedNodes.empty()) m_ownedNodes.pop_back();
}

} // namespace Tarnwick::Graphics
