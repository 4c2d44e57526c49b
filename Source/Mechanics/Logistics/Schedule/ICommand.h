#pragma once
#include <cstdint>
#include <memory>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// One entry of the weekly delivery schedule: a delivery (kind 0) or a
// removal (kind 1) of one material. Owned by the schedule that holds it.
class ICommand {
public:
    enum Kind { KindInput = 0, KindOutput = 1 };

    ICommand() = default;
    ICommand(const ICommand&) = default;
    ICommand& operator=(const ICommand&) = default;
    virtual ~ICommand() = default;
    // "ICommand_Begin", the material type, "ICommand_End"; a type outside the
    // catalogue's table is refused.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual int GetKind() const = 0;
    virtual std::unique_ptr<ICommand> Clone() const = 0;

    int32_t GetType() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }

    // A new command of the kind for no material; none for another kind.
    static std::unique_ptr<ICommand> Create(int kind);

private:
    int32_t m_type = MaterialNone;
};

// The command in a save stream: its kind, then the command itself. A kind
// other than a delivery or a removal is refused as damaged.
void SerializeCommandPointer(Tarnwick::Serializer& serializer, std::unique_ptr<ICommand>& command);

} // namespace Build
