#pragma once
#include <map>
#include <string>

namespace Tarnwick {
class BaseActor;
class IEngine;
} // namespace Tarnwick

namespace Build {

class GameSerializer;

// The save blocks of the actors: the graphics engine's actor list with each
// actor's names and data, their brains, and the map of named actors.
struct SaveBlocks {
    // The entries of the actor list, pending additions included.
    static int ActorCount(Tarnwick::IEngine& engine);
    // "VectorCollection", the count, per actor its name, type name and model
    // name and its data, "EndVectorCollection". Reading empties the list first
    // and makes each actor through the ActorExFactory.
    static void ActorList(GameSerializer& serializer, Tarnwick::IEngine& engine);
    // "SerializeActorBrains", the count, per actor its brain's type name and
    // data; an actor without a brain has an empty type name and no data. A
    // count other than the actor list's is refused.
    static void ActorBrains(GameSerializer& serializer, Tarnwick::IEngine& engine);
    // "MapCollection", the count, per entry a name and an actor reference, "EndMapCollection".
    static void NamedActors(GameSerializer& serializer, std::map<std::string, Tarnwick::BaseActor*>& actors);
    // The game's second pointer to the building manager's excavation area: a
    // presence byte, then the area again. Reading makes a new area that takes
    // the old one's place; one unlike the manager's is refused.
    static void ExcavationArea(GameSerializer& serializer);
};

} // namespace Build
