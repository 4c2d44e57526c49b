#include "UI/Items/ItemManager.h"
#include <memory>

namespace Build {

namespace {
std::unique_ptr<ItemManager>& Instance() {
    static std::unique_ptr<ItemManager> instance;
    return instance;
}
} // namespace

ItemManager& ItemManager::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<ItemManager>();
    return *Instance();
}

void ItemManager::DeleteInstance() { Instance().reset(); }

} // namespace Build
