#pragma once
#include <cstdint>
#include <memory>
#include "Message.h"

namespace Build {

class IMaterialStorage;
class JobElement;
class MaterialCommand;

// A material need, order or notice between logistics and its users.
class MaterialMessage : public Tarnwick::Message {
public:
    MaterialMessage(unsigned id, int32_t material, int32_t quantity)
        : Message(id), material(material), quantity(quantity) {}

    mutable void* first = nullptr;
    mutable void* second = nullptr;
    mutable std::shared_ptr<MaterialCommand> command;
    mutable std::shared_ptr<IMaterialStorage> storage;
    // The task whose materials a request of kind 5 asks for.
    mutable std::shared_ptr<JobElement> task;
    mutable int32_t material;
    mutable int32_t quantity;
    mutable int32_t priority = 5;
    mutable bool flag = false;
};

} // namespace Build
