#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include "Core/GameTime.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Logistics/Materials/MeshTable.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class IMaterialStorageUnit;

// One material of the catalogue, and one stack of it in a storage: stacks are
// copies of the catalogue's record, shared by the units that show them.
class Material {
public:
    // A sound sample played for the material by one actor model.
    struct Sound {
        std::string sample;
        unsigned id = 0;
    };

    // Created now (the game time), with the defaults of an empty record.
    explicit Material(int32_t type = MaterialNone);
    // Copies every field but the sounds and the reserved value.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // The lego component type that shows a stack of the quantity.
    int32_t GetStepComponent(int32_t quantity) const;
    int32_t GetStep1x1Component(int32_t quantity) const;

    // Bookkeeping of the storages while a transaction is open.
    void AddReservedAdd(int32_t q) { m_reservedAdd += q; }
    void AddReservedRemove(int32_t q) { m_reservedRemove += q; }
    int32_t ReservedRemove() const { return m_reservedRemove; }
    bool IsReserved() const { return m_reservedAdd != 0 || m_reservedOther != 0 || m_reservedRemove != 0; }
    // The reserved addition has arrived; a stack ages from its last addition.
    void CommitAdd(int32_t q);
    // The reserved removal has left; may throw MaterialExpired.
    void Remove(int32_t q);
    // Wastes and excavated earth stay until the site reaches milestone 3.
    bool CanBeCleared() const;
    // The hourly lifetime update; may throw MaterialExpired.
    void Refresh(const GameTime& now, int weather);
    void SetLifetime(int32_t lifetime, int32_t expiredVersion, const std::string& particle, float moral);
    // Takes both step tables and the quantity of the other record.
    void AssignSteps(const Material& other);
    // Throws MaterialExpired once the lifetime is over and the stack may go.
    void CheckExpiry();

    void Serialize(Tarnwick::Serializer& serializer);

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetText() const { return m_text; }
    int32_t GetType() const { return m_type; }
    int32_t GetMaterialCategory() const { return m_materialCategory; }
    int32_t GetHandlingCategory() const { return m_handlingCategory; }
    int32_t GetFullQuantity() const { return m_fullQuantity; }
    int32_t GetInputPrice() const { return m_inputPrice; }
    int32_t GetOutputPrice() const { return m_outputPrice; }
    int16_t GetWidth() const { return m_width; }
    int16_t GetHeight() const { return m_height; }
    int32_t GetQuantity() const { return m_quantity; }
    int32_t GetReservedAdd() const { return m_reservedAdd; }
    int32_t GetReservedOther() const { return m_reservedOther; }
    const std::string& GetDeliveryInput() const { return m_deliveryInput; }
    const std::string& GetDeliveryOutput() const { return m_deliveryOutput; }
    const MeshTable& GetSteps() const { return m_steps; }
    const MeshTable& GetSteps1x1() const { return m_steps1x1; }
    float GetWeatherFactor(int weather) const;
    const GameTime& GetCreated() const { return m_created; }
    bool IsPerishable() const { return m_perishable; }
    int32_t GetExpiredVersion() const { return m_expiredVersion; }
    int32_t GetLifetime() const { return m_lifetime; }
    const std::string& GetExpiredParticle() const { return m_expiredParticle; }
    float GetMoral() const { return m_moral; }
    bool IsExpired() const { return m_expired; }
    float GetPriceFactor() const { return m_priceFactor; }
    IMaterialStorageUnit* GetHolder() const { return m_holder; }
    const std::map<std::string, Sound>& GetSounds() const { return m_sounds; }

    void SetPerishable(bool perishable) { m_perishable = perishable; }
    void SetPriceFactor(float factor) { m_priceFactor = factor; }
    void SetHolder(IMaterialStorageUnit* holder) { m_holder = holder; }

private:
    friend class CatalogueReader;

    // What the storages' hourly walks read comes first, in one cache line.
    int32_t m_type;
    int32_t m_quantity = 0;
    int32_t m_reservedAdd = 0;
    int32_t m_reservedOther = 0;
    int32_t m_reservedRemove = 0;
    int32_t m_fullQuantity = 0;
    int16_t m_width = 1;
    int16_t m_height = 1;
    bool m_perishable = false;
    bool m_expired = false;
    int32_t m_lifetime = 0;
    int32_t m_expiredVersion;
    GameTime m_created;
    std::array<float, WeatherKindCount> m_weatherFactor{{1.0f, 1.0f, 1.0f, 1.0f}};
    IMaterialStorageUnit* m_holder = nullptr;
    std::string m_name;
    std::string m_description;
    std::string m_text;
    int32_t m_materialCategory = MaterialCategoryNone;
    int32_t m_handlingCategory = HandlingCategoryNone;
    int32_t m_inputPrice = 0;
    int32_t m_outputPrice = 0;
    std::string m_deliveryInput;
    std::string m_deliveryOutput;
    MeshTable m_steps;
    MeshTable m_steps1x1;
    int32_t m_reserved = 0;
    std::string m_expiredParticle;
    float m_moral = 0.0f;
    float m_priceFactor = 1.0f;
    std::map<std::string, Sound> m_sounds;
};

} // namespace Build
