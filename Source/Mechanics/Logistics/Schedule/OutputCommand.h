#pragma once
#include "Mechanics/Logistics/Schedule/ICommand.h"

namespace Build {

// A removal of all that can be taken of the command's material.
class OutputCommand : public ICommand {
public:
    int GetKind() const override { return KindOutput; }
    std::unique_ptr<ICommand> Clone() const override { return std::make_unique<OutputCommand>(*this); }
};

} // namespace Build
