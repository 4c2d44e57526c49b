#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include <algorithm>
#include <cmath>
#include "BaseActor.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

IMaterialHandler::IMaterialHandler(Tarnwick::BaseActor* actor, const std::string& brainType, Logistics& logistics)
    : m_actor(actor), m_brainType(brainType), m_logistics(logistics) {}

IMaterialHandler::~IMaterialHandler() {
    if (m_registered) m_logistics.UnregisterMaterialHandler(this);
    if (m_active) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

void IMaterialHandler::Activate() {
    if (m_active) return;
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_active = true;
}

void IMaterialHandler::Deactivate() {
    if (m_registered) {
        m_logistics.UnregisterMaterialHandler(this);
        m_registered = false;
    }
    if (m_active) {
        Tarnwick::Messenger::GetInstance().Unsubscribe(this);
        m_active = false;
    }
}

void IMaterialHandler::LoadModel(bool registerWithLogistics) {
    Activate();
    m_model = ActorModelExRegistry::GetInstance().Get(m_actor ? m_actor->GetModelName() : std::string());
    m_horizontalCost = m_model.horizontal;
    m_upwardCost = m_model.upward;
    m_downwardCost = m_model.downward;
    for (int category = 0; category < HandlingCategoryCount; ++category) m_model.GetCategory(category).owner = this;
    if (registerWithLogistics && !m_registered) {
        m_logistics.RegisterMaterialHandler(this);
        m_registered = true;
    }
}

HandlingCost IMaterialHandler::EvaluateMoveCost(float horizontalDistance, float heightDifference, int category,
                                                int32_t quantity) const {
    const int32_t capacity = GetCapacity(category);
    if (capacity <= 0) return HandlingCost::Unreachable;
    const HandlingCost& height = heightDifference >= 0 ? m_upwardCost : m_downwardCost;
    if (m_horizontalCost.infinite || height.infinite) return HandlingCost::Unreachable;
    const int32_t trips = quantity <= 0 ? 0 : (quantity + capacity - 1) / capacity;
    return HandlingCost(float(trips) *
                        (m_horizontalCost.value * horizontalDistance + std::fabs(heightDifference) * height.value));
}

HandlingCost IMaterialHandler::EvaluateTripCost(const Tarnwick::Vector3D<float>& from,
                                                const Tarnwick::Vector3D<float>& to, int category,
                                                int32_t quantity) const {
    const float dx = to.x - from.x, dz = to.z - from.z;
    return EvaluateMoveCost(std::sqrt(dx * dx + dz * dz), to.y - from.y, category, quantity);
}

int32_t IMaterialHandler::GetFreeCapacity(int category) const {
    const int32_t capacity = GetCapacity(category);
    if (capacity <= 0) return 0;
    if (!IsEmpty() && m_loadCategory != category) return 0;
    const ActorModelEx::CategoryRecord& record = m_model.GetCategory(category);
    const float ratio = float(m_carriedQuantity) / float(capacity);
    const float limit = std::min(record.relieveLimit, 1.0f);
    if (!IsEmpty() && (ratio > limit || (record.limitIncluded && ratio == limit))) return 0;
    return std::max(capacity - m_carriedQuantity, 0);
}

bool IMaterialHandler::AddLoad(int32_t material, int32_t quantity) {
    m_loadCategory = m_logistics.GetHandlingCategory(material);
    m_carriedQuantity += quantity;
    m_loadMaterial = material;
    UpdateLoadDisplay();
    return true;
}

bool IMaterialHandler::RemoveLoad(int32_t material, int32_t quantity) {
    if (material != m_loadMaterial) return false;
    if (quantity >= m_carriedQuantity) {
        m_carriedQuantity = 0;
        m_loadMaterial = MaterialNone;
        m_loadCategory = HandlingCategoryNone;
    } else {
        m_carriedQuantity -= quantity;
    }
    UpdateLoadDisplay();
    return true;
}

void IMaterialHandler::Serialize(Tarnwick::Serializer& s) {
    HandlingReferences& references = HandlingReferences::Of(s);
    s.Mark("IMaterialHandler");
    s.SerializeInt(m_loadMaterial);
    s.SerializeInt(m_loadCategory);
    s.SerializeInt(m_carriedQuantity);
    s.SerializeByte(m_exchangeReady);
    s.SerializeByte(m_registered);
    references.SerializeMaterialHandlerRef(m_exchangePartner);
    s.SerializeInt(m_currentTransaction);
    s.Mark("EndIMaterialHandler");
    if (s.IsReading()) UpdateLoadDisplay();
}

bool IMaterialHandler::IsFree() const { return !m_actor || m_actor->GetOrders().size() <= 1; }

HandlingCost IMaterialHandler::EvaluatePathCost(const Tarnwick::Vector3D<float>& point, int category,
                                                int32_t quantity) const {
    return EvaluateTripCost(GetPosition(), point, category, quantity);
}

void IMaterialHandler::BuildCarrySequence(const Tarnwick::Vector3D<float>&, const Tarnwick::Vector3D<float>&, int,
                                          int32_t, int32_t, Tarnwick::Sequence&, bool, bool) {}

bool IMaterialHandler::CanPerformAt(const Tarnwick::Vector3D<float>& point, int function, int category) const {
    if (!m_model.FunctionAcceptsCategory(function, category)) return false;
    const Tarnwick::Vector3D<float> at = GetPosition();
    if (at.x == point.x && at.y == point.y && at.z == point.z) return true;
    const int move = IsEmpty() ? ActorModelEx::MoveEmpty : ActorModelEx::MoveLoaded;
    return m_model.FunctionAcceptsCategory(move, category);
}

bool IMaterialHandler::FindMeetPoint(const IMaterialHandler& taker, int category, Tarnwick::Vector3D<float>& point,
                                     Tarnwick::Vector3D<float>& direction) const {
    auto facing = [](Tarnwick::BaseActor* actor) {
        if (!actor) return Tarnwick::Vector3D<float>();
        const auto heading = actor->GetHeading();
        return Tarnwick::Vector3D<float>(heading.x, heading.y, heading.z);
    };
    const Tarnwick::Vector3D<float> there = taker.GetPosition(), here = GetPosition();
    if (CanPerformAt(there, ActorModelEx::UnloadVehicle, category) &&
        taker.CanPerformAt(there, ActorModelEx::LoadVehicle, category)) {
        point = there;
        direction = facing(taker.m_actor);
        return true;
    }
    if (taker.CanPerformAt(here, ActorModelEx::LoadVehicle, category) &&
        CanPerformAt(here, ActorModelEx::UnloadVehicle, category)) {
        point = here;
        direction = facing(m_actor);
        return true;
    }
    return false;
}

} // namespace Build
