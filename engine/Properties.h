#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Tools/Error.h"
#include "Tools/Vector.h"

namespace Tarnwick {

class BaseActor;
class Serializer;

// A small typed property bag: values of a few fixed kinds under numeric field ids.
class Properties {
public:
    class PropertyError : public Error {
    public:
        using Error::Error; // does not log
    };

    // Three 32-bit words; saved as 12 raw bytes.
    struct Value {
        uint32_t w0 = 0, w1 = 0, w2 = 0;
    };
    enum Kind : uint32_t { Plain = 0, ActorReference = 1 };
    struct Rectangle {
        int16_t a = 0, b = 0, c = 0, d = 0;
    };

    Properties() = default;
    Properties(const Properties&) = default;
    Properties& operator=(const Properties&) = default;
    virtual ~Properties() = default;

    bool Has(uint32_t id) const { return m_values.count(id) != 0; }

    void SetBool(uint32_t id, bool value);
    void SetInt(uint32_t id, int32_t value);
    void SetShort(uint32_t id, int16_t value);
    void SetFloat(uint32_t id, float value);
    void SetObject(uint32_t id, BaseActor* actor);
    void SetString(uint32_t id, const std::string& text);
    void SetString(uint32_t id, const char* text);
    void SetVector3(uint32_t id, const Vector3D<float>& v);
    void SetVector3D(uint32_t id, const Vector3D<short>& v);
    void SetRectangle(uint32_t id, const Rectangle& r);

    bool GetBool(uint32_t id) const;
    int32_t GetInt(uint32_t id) const;
    int16_t GetShort(uint32_t id) const;
    float GetFloat(uint32_t id) const;
    BaseActor* GetObject(uint32_t id) const;
    const std::string& GetString(uint32_t id) const;
    Vector3D<float> GetVector3(uint32_t id) const;
    Vector3D<short> GetVector3D(uint32_t id) const;
    Rectangle GetRectangle(uint32_t id) const;

    std::vector<Vector3D<float>>& GetPoints() { return m_points; }
    const std::vector<Vector3D<float>>& GetPoints() const { return m_points; }
    const std::vector<std::string>& GetStrings() const { return m_strings; }

    void Serialize(Serializer& serializer);

private:
    void Store(uint32_t id, const Value& value);
    const Value& Find(uint32_t id, const char* message) const;

    std::map<uint32_t, Value> m_values;
    std::map<uint32_t, Kind> m_kinds;
    std::vector<std::string> m_strings;
    std::vector<Vector3D<float>> m_points;
    // Actor pointers of kind-1 fields: a pointer does not fit the 32-bit word,
    // so it lives here and the word holds 0. Entries are never erased while the
    // bag lives, so references queued by a serializer stay valid.
    std::map<uint32_t, BaseActor*> m_objects;
};

} // namespace Tarnwick
