#pragma once
#include <memory>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingNode;
class HandlingTask;
class IMaterialHandler;

// The object references of the logistics save forms. Games are saved through
// the game's serializer, which derives from the engine's Serializer and from
// this; each transfer writes a reference, or reads one and resolves it once
// the whole stream is read.
class HandlingReferences {
public:
    virtual ~HandlingReferences() = default;

    // The node's kind (4 bytes; 3 for none), then a handler, storage or
    // sub-task node reference as that kind has it.
    virtual void SerializeHandlingNodeRef(HandlingNode*& node) = 0;
    // "IMaterialHandler", the id of the actor the handler drives, "EndIMaterialHandler".
    virtual void SerializeMaterialHandlerRef(IMaterialHandler*& handler) = 0;
    // "HandlingTask", the task's place in the task master's queue, "EndHandlingTask".
    virtual void SerializeHandlingTaskRef(std::shared_ptr<HandlingTask>& task) = 0;

    // The references of a serializer; a stream that cannot carry them is refused
    // with Serializer::InvalidStream.
    static HandlingReferences& Of(Tarnwick::Serializer& serializer);
};

} // namespace Build
