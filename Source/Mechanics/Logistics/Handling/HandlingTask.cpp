#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"

namespace Build {

namespace {
IMaterialStorage* AsStorage(HandlingNode* node) {
    return node && node->GetNodeKind() == HandlingNode::KindStorage ? static_cast<IMaterialStorage*>(node) : nullptr;
}
} // namespace

HandlingTask::HandlingTask(const Logistics& logistics, int32_t material, int32_t quantity, int32_t kind,
                           HandlingNode* source, HandlingNode* destination)
    : m_material(material), m_handlingCategory(logistics.GetHandlingCategory(material)), m_quantityToBook(quantity),
      m_source(source), m_destination(destination), m_kind(kind) {
    if (IMaterialStorage* storage = AsStorage(m_source)) storage->AddSourceTask(this);
}

HandlingTask::~HandlingTask() {
    if (IMaterialStorage* storage = AsStorage(m_source)) storage->RemoveSourceTask(this);
}

void HandlingTask::OnBooked(int32_t amount) {
    m_quantityToBook -= amount;
    m_bookedQuantity += amount;
}

void HandlingTask::OnUnbooked(int32_t amount) {
    m_bookedQuantity -= amount;
    m_quantityToBook += amount;
}

void HandlingTask::OnDelivered(int32_t amount) { m_quantityToBook -= amount; }

void HandlingTask::LowerQuantityToBook(int32_t amount) {
    m_quantityToBook = amount >= m_quantityToBook ? 0 : m_quantityToBook - amount;
}

bool HandlingTask::TakesAsFinalDestination(const IMaterialStorage* storage) const {
    if (m_destination) return m_destination == storage;
    return storage && !storage->IsDedicated() && storage->Gives() && storage->Takes();
}

} // namespace Build
