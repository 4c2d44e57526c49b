/*
 * Packs values of several types into three 32-bit words under a numeric id and unpacks them again.
 * Setters go through Store and getters through Find, which throws for an unknown id. Texts and
 * actors do not fit the words: a text is kept in m_strings with its index in the first word, an
 * actor in m_objects with the words at zero. The bag does not check that a getter matches the
 * setter used, so callers must pair them.
 */
#include "Properties.h"
#include <cstring>
#include "Serializer.h"

namespace Tarnwick {

static_assert(sizeof(Properties::Value) == 12, "property values are saved as 12 raw bytes");

namespace {
const char* NotFound = "Field not found";
const char* NotFoundCapital = "Field Not Found";

uint32_t FloatBits(float f) {
    // Copying the bytes keeps the exact bit pattern, where a cast would convert the number; 1.0f
    // becomes 0x3F800000.
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}
float BitsFloat(uint32_t w) {
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
// The casts to uint16_t stop a negative low half from spreading its sign into the high half:
// Pack(-1, 2) is 0x0002FFFF, and Low and High give back -1 and 2.
uint32_t Pack(int16_t low, int16_t high) { return uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16; }
int16_t Low(uint32_t w) { return int16_t(uint16_t(w & 0xFFFF)); }
int16_t High(uint32_t w) { return int16_t(uint16_t(w >> 16)); }
} // namespace

void Properties::Store(uint32_t id, const Value& value) {
    m_values[id] = value;
    m_kinds[id] = Plain;
    auto object = m_objects.find(id);
    // A field that held an actor and now gets a plain value must answer null from GetObject.
    if (object != m_objects.end()) object->second = nullptr;
}

const Properties::Value& Properties::Find(uint32_t id, const char* message) const {
    auto it = m_values.find(id);
    if (it == m_values.end()) throw TARNWICK_ERROR(PropertyError, message);
    return it->second;
}

void Properties::SetBool(uint32_t id, bool value) { Store(id, {value ? 1u : 0u, 0, 0}); }
void Properties::SetInt(uint32_t id, int32_t value) { Store(id, {uint32_t(value), 0, 0}); }
// Stored without sign extension: -1 reads back as -1 through GetShort but as 65535 through GetInt.
void Properties::SetShort(uint32_t id, int16_t value) { Store(id, {uint32_t(uint16_t(value)), 0, 0}); }
void Properties::SetFloat(uint32_t id, float value) { Store(id, {FloatBits(value), 0, 0}); }

// The bag keeps the bare pointer and does not delete the actor. Null is accepted and the field
// still counts as present.
void Properties::SetObject(uint32_t id, BaseActor* actor) {
    m_values[id] = Value{};
    m_kinds[id] = ActorReference;
    m_objects[id] = actor;
}

void Properties::SetString(uint32_t id, const std::string& text) {
    // Each call appends, even for an id already set, so earlier texts keep their index and stay
    // visible through GetStrings.
    m_strings.push_back(text);
    Store(id, {uint32_t(m_strings.size() - 1), 0, 0});
}
void Properties::SetString(uint32_t id, const char* text) { SetString(id, std::string(text ? text : "")); }

void Properties::SetVector3(uint32_t id, const Vector3D<float>& v) {
    Store(id, {FloatBits(v.x), FloatBits(v.y), FloatBits(v.z)});
}
void Properties::SetVector3D(uint32_t id, const Vector3D<short>& v) {
    Store(id, {Pack(v.x, v.y), uint32_t(uint16_t(v.z)), 0});
}
void Properties::SetRectangle(uint32_t id, const Rectangle& r) { Store(id, {Pack(r.a, r.b), Pack(r.c, r.d), 0}); }

// Just the low byte counts, so a field set to the integer 256 reads as false.
bool Properties::GetBool(uint32_t id) const { return (Find(id, NotFound).w0 & 0xFF) != 0; }
int32_t Properties::GetInt(uint32_t id) const { return int32_t(Find(id, NotFound).w0); }
int16_t Properties::GetShort(uint32_t id) const { return Low(Find(id, NotFound).w0); }
float Properties::GetFloat(uint32_t id) const { return BitsFloat(Find(id, NotFound).w0); }

// A field that does not hold an actor answers null: its words are no pointer.
BaseActor* Properties::GetObject(uint32_t id) const {
    // Called for its throw alone: an unknown id is an error, unlike a known field without an
    // actor.
    Find(id, NotFoundCapital);
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

const std::string& Properties::GetString(uint32_t id) const {
    uint32_t index = Find(id, NotFoundCapital).w0;
    // Guards against a word that is no index into the texts, such as a large integer or a float's
    // bits.
    if (index >= m_strings.size()) throw TARNWICK_ERROR(PropertyError, NotFoundCapital);
    return m_strings[index];
}

Vector3D<float> Properties::GetVector3(uint32_t id) const {
    const Value& v = Find(id, NotFoundCapital);
    return {BitsFloat(v.w0), BitsFloat(v.w1), BitsFloat(v.w2)};
}
Vector3D<short> Properties::GetVector3D(uint32_t id) const {
    const Value& v = Find(id, NotFoundCapital);
    return {Low(v.w0), High(v.w0), Low(v.w1)};
}
Properties::Rectangle Properties::GetRectangle(uint32_t id) const {
    const Value& v = Find(id, NotFoundCapital);
    return {Low(v.w0), High(v.w0), Low(v.w1), High(v.w1)};
}

void Properties::Serialize(Serializer& s) {
    s.Mark("Properties");
    if (s.IsReading()) m_objects.clear();
    s.MapCollection(m_values);
    s.SerializeMapCollectionEnumEnum(m_kinds);
    // After a load each kind must be a known one and belong to a stored value. A value without a
    // kind passes.
    if (s.IsReading())
        for (const auto& kind : m_kinds)
            if ((kind.second != Plain && kind.second != ActorReference) || !m_values.count(kind.first))
                s.Refuse("A property " + std::to_string(kind.first) + " of kind " +
                         std::to_string(uint32_t(kind.second)));
    s.SerializeStringVector(m_strings);
    for (auto& kind : m_kinds) {
        if (kind.second != ActorReference) continue;
        // The saved word is no pointer; the reference below replaces it.
        if (s.IsReading()) {
            auto value = m_values.find(kind.first);
            if (value != m_values.end()) value->second = Value{};
        }
        // The entry is made first and then passed by reference; a std::map keeps that reference
        // valid while the loop adds further entries.
        BaseActor*& actor = m_objects[kind.first];
        s.SerializeActorPointer(actor);
    }
    s.SerializeVector3Vector(m_points);
    s.Mark("EndProperties");
}

} // namespace Tarnwick
