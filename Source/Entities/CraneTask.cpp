/*
 * Fills in, classifies and saves one crane lift. Serialize runs the same calls for reading and
 * writing, so the order of the fields is the save format.
 */
#include "Entities/CraneTask.h"
#include "BaseActor.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"

namespace Build {

void CraneTask::SetLoad(int32_t material_, int32_t category_, uint32_t quantity_, int32_t attachment_) {
    material = material_;
    category = category_;
    quantity = quantity_;
    attachment = attachment_ == 0 ? NoAttachment : attachment_;
}

bool CraneTask::CanCarpool() const {
    return !LiftsVehicle() && !toConsumer && material != MaterialSteel && material != MaterialConcrete &&
           material != MaterialSpecialPrefabricated;
}

void CraneTask::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("CraneTask");
    serializer.SerializeInt(id);
    serializer.SerializeByte(toConsumer);
    serializer.SerializeByte(started);
    serializer.SerializeVector3(from);
    serializer.SerializeVector3(to);
    serializer.SerializeInt(approachTime);
    serializer.SerializeInt(material);
    serializer.SerializeInt(category);
    serializer.SerializeInt(quantity);
    serializer.SerializeInt(inboundTransaction);
    serializer.SerializeInt(outboundTransaction);
    // The vehicle is an actor of its own, so only a reference is saved: a GameSerializer has its
    // own form for it, and other serializers use the plain actor pointer.
    if (auto* game = dynamic_cast<GameSerializer*>(&serializer))
        game->SerializeVehicleRef(vehicle);
    else
        serializer.SerializeActorPointer(vehicle);
    // An older save holds no byte for this flag, so reading one here would shift everything after
    // it.
    if (serializer.GetVersion() >= SaveVersion::CraneTaskLoaded)
        serializer.SerializeByte(loaded);
    else if (serializer.IsReading())
        loaded = false;
    serializer.Mark("EndCraneTask");
}

} // namespace Build
