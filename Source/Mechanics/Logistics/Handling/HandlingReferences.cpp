/*
 * Reaches the reference half of the game's serializer by a cross-cast, so that records can take
 * the engine's Serializer alone.
 */
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Serializer.h"

namespace Build {

HandlingReferences& HandlingReferences::Of(Tarnwick::Serializer& serializer) {
    auto* references = dynamic_cast<HandlingReferences*>(&serializer);
    if (!references) throw Tarnwick::Serializer::InvalidStream("Logistics records need the game's save stream");
    return *references;
}

} // namespace Build
