/*
 * Saves and loads delivery commands of either kind through one pointer: the kind goes into the
 * stream ahead of the command, so that a load can build the matching subclass before the virtual
 * Serialize fills it in. Writing and reading run through the same calls, so the order of those
 * calls is the stream's layout.
 */
#include "Mechanics/Logistics/Schedule/ICommand.h"
#include <string>
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Logistics/Schedule/OutputCommand.h"
#include "Serializer.h"

namespace Build {

void ICommand::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ICommand_Begin");
    s.SerializeInt(m_type);
    if (s.IsReading() && (m_type < 0 || m_type >= MaterialTypeCount))
        s.Refuse("A delivery command of material " + std::to_string(m_type));
    s.Mark("ICommand_End");
}

std::unique_ptr<ICommand> ICommand::Create(int kind) {
    switch (kind) {
    case KindInput: return std::make_unique<InputCommand>();
    case KindOutput: return std::make_unique<OutputCommand>();
    default: return nullptr;
    }
}

void InputCommand::Serialize(Tarnwick::Serializer& s) {
    ICommand::Serialize(s);
    s.Mark("InputCommand_Begin");
    s.SerializeInt(m_quantity);
    s.Mark("InputCommand_End");
}

void SerializeCommandPointer(Tarnwick::Serializer& s, std::unique_ptr<ICommand>& command) {
    int32_t kind = command ? command->GetKind() : -1;
    s.SerializeInt(kind);
    if (s.IsReading()) {
        command = ICommand::Create(kind);
        if (!command) s.Refuse("A delivery command of kind " + std::to_string(kind));
    }
    // Writing needs a command that is not null, since it is dereferenced here whatever kind was
    // written.
    command->Serialize(s);
}

} // namespace Build
