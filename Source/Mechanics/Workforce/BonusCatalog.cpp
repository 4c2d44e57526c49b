#include "Mechanics/Workforce/BonusCatalog.h"
#include <memory>

namespace Build {

namespace {
std::unique_ptr<BonusCatalog>& Instance() {
    static std::unique_ptr<BonusCatalog> instance;
    return instance;
}
} // namespace

BonusCatalog& BonusCatalog::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<BonusCatalog>();
    return *Instance();
}

void BonusCatalog::DeleteInstance() { Instance().reset(); }

} // namespace Build
