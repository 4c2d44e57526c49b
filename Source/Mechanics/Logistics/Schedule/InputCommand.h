#pragma once
#include "Mechanics/Logistics/Schedule/ICommand.h"

namespace Build {

// A delivery of a quantity of the command's material.
class InputCommand : public ICommand {
public:
    int GetKind() const override { return KindInput; }
    std::unique_ptr<ICommand> Clone() const override { return std::make_unique<InputCommand>(*this); }
    // The command's part, then the quantity between its own marks.
    void Serialize(Tarnwick::Serializer& serializer) override;

    int32_t GetQuantity() const { return m_quantity; }
    void SetQuantity(int32_t quantity) { m_quantity = quantity; }

private:
    int32_t m_quantity = 0;
};

} // namespace Build
