#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace Build {

class InfoMessage;

// One advisor's info message templates, by message id.
struct InfoMessageRegistry {
    std::map<int32_t, std::shared_ptr<InfoMessage>> templates;
};

} // namespace Build
