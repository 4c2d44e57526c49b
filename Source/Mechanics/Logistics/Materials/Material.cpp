/*
 * Keeps the quantity, the bookings and the ageing of one stack of material. Additions and removals
 * are booked first and settled by CommitAdd and Remove; Refresh adjusts the lifetime for the
 * weather and decides whether the stack has expired. Expiry is reported by throwing
 * MaterialExpired from CheckExpiry, so callers of Refresh and Remove must be ready to catch it.
 */
#include "Mechanics/Logistics/Materials/Material.h"
#include "Core/GameTimeSource.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/MaterialExpired.h"
#include "Serializer.h"

namespace Build {

// The expired version starts as the type itself, meaning no change of material on expiry.
Material::Material(int32_t type) : m_type(type), m_expiredVersion(type), m_created(GameTimeSource::Now()) {}

// The copy also takes over open bookings, age and holder. The list is written by hand: a new
// member left out of it silently gets its default in every copy.
Material::Material(const Material& o)
    : m_type(o.m_type), m_quantity(o.m_quantity), m_reservedAdd(o.m_reservedAdd), m_reservedOther(o.m_reservedOther),
      m_reservedRemove(o.m_reservedRemove), m_fullQuantity(o.m_fullQuantity), m_width(o.m_width), m_height(o.m_height),
      m_perishable(o.m_perishable), m_expired(o.m_expired), m_lifetime(o.m_lifetime),
      m_expiredVersion(o.m_expiredVersion), m_created(o.m_created), m_weatherFactor(o.m_weatherFactor),
      m_holder(o.m_holder), m_name(o.m_name), m_description(o.m_description), m_text(o.m_text),
      m_materialCategory(o.m_materialCategory), m_handlingCategory(o.m_handlingCategory), m_inputPrice(o.m_inputPrice),
      m_outputPrice(o.m_outputPrice), m_deliveryInput(o.m_deliveryInput), m_deliveryOutput(o.m_deliveryOutput),
      m_steps(o.m_steps), m_steps1x1(o.m_steps1x1), m_expiredParticle(o.m_expiredParticle), m_moral(o.m_moral),
      m_priceFactor(o.m_priceFactor) {}

int32_t Material::GetStepComponent(int32_t quantity) const {
    return m_steps.GetComponent(m_steps.GetStep(quantity, m_fullQuantity));
}

int32_t Material::GetStep1x1Component(int32_t quantity) const {
    return m_steps1x1.GetComponent(m_steps1x1.GetStep(quantity, m_fullQuantity));
}

void Material::CommitAdd(int32_t q) {
    m_reservedAdd -= q;
    m_quantity += q;
    // Restarts the age of the whole stack, older units included; a zero or negative amount leaves
    // it alone.
    if (q > 0) m_created = GameTimeSource::Now();
}

void Material::Remove(int32_t q) {
    m_reservedRemove -= q;
    m_quantity -= q;
    // Must come after the booking is released, since a booked stack may be held back from
    // expiring. Taking a booked 4 from an expired 10 leaves 6 and can throw; taking all 10 leaves
    // nothing to expire.
    CheckExpiry();
}

bool Material::CanBeCleared() const {
    // Types 17 to 20 wait for the milestone; 16 and 21 can go at any time. With no milestone
    // source the value is 0, so those four stay.
    return LogisticsServices::Get().SiteMilestone() >= 3 || m_type < 17 || m_type > 20;
}

float Material::GetWeatherFactor(int weather) const {
    // An unknown weather counts as neutral.
    return weather >= 0 && weather < WeatherKindCount ? m_weatherFactor[size_t(weather)] : 1.0f;
}

void Material::Refresh(const GameTime& now, int weather) {
    if (!m_perishable) return;
    // Each call shifts the lifetime by up to an hour or more: factor 1 changes nothing, 0.5 adds
    // 1800 seconds and 2 takes 3600 away. The change accumulates, so calling more often than
    // hourly would distort it.
    m_lifetime = static_cast<int32_t>(float(m_lifetime) + (1.0f - GetWeatherFactor(weather)) * 3600.0f);
    // Strictly greater: a stack exactly as old as its lifetime is still good.
    m_expired = int64_t(now - m_created) > int64_t(m_lifetime);
    CheckExpiry();
}

void Material::SetLifetime(int32_t lifetime, int32_t expiredVersion, const std::string& particle, float moral) {
    m_lifetime = lifetime;
    m_expiredVersion = expiredVersion;
    m_expiredParticle = particle;
    m_moral = moral;
    m_perishable = true;
}

void Material::AssignSteps(const Material& other) {
    m_steps = other.m_steps;
    m_steps1x1 = other.m_steps1x1;
    m_quantity = other.m_quantity;
}

void Material::CheckExpiry() {
    if (!m_expired || !m_perishable || m_quantity <= 0) return;
    // A stack that turns into another material waits until nothing is booked on it.
    if (m_expiredVersion != m_type && IsReserved()) return;
    // Both flags are cleared before the throw, so the same expiry is not reported again on the
    // next check.
    m_perishable = false;
    m_expired = false;
    throw MaterialExpired(m_type, m_holder, m_expiredVersion);
}

void Material::Serialize(Tarnwick::Serializer& s) {
    // The calls between the two marks fix the layout of the stream, so adding, removing or moving
    // one changes the format of saved data.
    s.Mark("Material");
    s.ReadWriteString(m_name);
    s.ReadWriteString(m_text);
    s.SerializeInt(m_fullQuantity);
    s.ReadWrite16(m_width);
    s.ReadWrite16(m_height);
    s.SerializeInt(m_type);
    s.SerializeInt(m_materialCategory);
    s.SerializeInt(m_handlingCategory);
    s.ReadWriteString(m_deliveryInput);
    s.ReadWriteString(m_deliveryOutput);
    s.SerializeInt(m_inputPrice);
    s.SerializeInt(m_outputPrice);
    s.SerializeInt(m_reserved);
    s.SerializeInt(m_quantity);
    s.SerializeInt(m_reservedAdd);
    s.SerializeInt(m_reservedOther);
    s.SerializeInt(m_reservedRemove);
    m_steps.Serialize(s);
    m_steps1x1.Serialize(s);
    m_created.Serialize(s);
    s.SerializeByte(m_perishable);
    s.SerializeInt(m_expiredVersion);
    s.SerializeInt(m_lifetime);
    s.SerializeByte(m_expired);
    s.ReadWriteString(m_expiredParticle);
    s.SerializeInt(m_moral);
    s.Mark("EndMaterial");
}

} // namespace Build
