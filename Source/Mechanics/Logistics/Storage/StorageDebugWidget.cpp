/*
 * Keeps the single widget factory in a function-local static, built on first use and therefore
 * independent of static initialisation order.
 */
#include "Mechanics/Logistics/Storage/StorageDebugWidget.h"

namespace Build {

namespace {
StorageDebugWidget::Factory& CurrentFactory() {
    static StorageDebugWidget::Factory factory;
    return factory;
}
} // namespace

void StorageDebugWidget::SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }

const StorageDebugWidget::Factory& StorageDebugWidget::GetFactory() { return CurrentFactory(); }

} // namespace Build
