#pragma once
#include <cstdint>
#include <memory>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class GameTime;
class Material;

// One cell of a storage: holds at most one stack (a Material record), which
// several cells may share.
class IMaterialStorageUnit {
public:
    IMaterialStorageUnit() = default;
    IMaterialStorageUnit(const IMaterialStorageUnit&) = delete;
    IMaterialStorageUnit& operator=(const IMaterialStorageUnit&) = delete;
    // Releases the stack; a shared stack goes with its last unit.
    virtual ~IMaterialStorageUnit() = default;

    virtual std::shared_ptr<Material>& GetSlot() { return m_content; }
    virtual std::shared_ptr<Material> GetContent() const { return m_content; }
    // Holds the stack and makes it refer back to this unit.
    virtual void SetContent(std::shared_ptr<Material> stack);
    virtual void ClearContent() { m_content.reset(); }
    virtual bool IsEmpty() const { return !m_content; }
    // The stack without sharing it; null when free.
    const Material* GetStack() const { return m_content.get(); }
    // The base part makes the stack refer back to this unit once the whole
    // save is read; each unit kind writes its own data.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual void RefreshDisplay() = 0;
    virtual void HideDisplay() = 0;
    // The stack's hourly ageing; may throw MaterialExpired.
    virtual void UpdateLifetime(const GameTime& now, int weather);

    void RelinkContent();
    int16_t GetDisplayedQuantity() const { return m_displayedQuantity; }

protected:
    std::shared_ptr<Material> m_content;
    int16_t m_displayedQuantity = 0;
};

} // namespace Build
