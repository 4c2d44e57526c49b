#include "Core/Level/StandInCrane.h"
#include "Construction/Geometry/RectZone.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Crane.h"
#include <cmath>
#include "Entities/Brains/BrainCrane.h"
#include "Entities/CraneTask.h"

namespace Build {

bool StandInCrane::FindCell(const RectZone& plot, const RectZone& free, int16_t floor, GridPosition& cell) {
    const Rectangle& box = plot.GetBoundingBox();
    if (!box.HasCells()) return false;
    const int16_t midX = int16_t((box.x0 + box.x1) / 2), midZ = int16_t((box.z0 + box.z1) / 2);
    const GridPosition sides[] = {{int16_t(box.x1 + Distance), floor, midZ},
                                  {midX, floor, int16_t(box.z1 + Distance)},
                                  {int16_t(box.x0 - 1 - Distance), floor, midZ},
                                  {midX, floor, int16_t(box.z0 - 1 - Distance)}};
    for (const GridPosition& side : sides) {
        // The base's 2 x 2 cells round the crane's cell.
        const Rectangle base(int16_t(side.x - 1), int16_t(side.z - 1), int16_t(side.x + 1), int16_t(side.z + 1));
        if (free.ContainsRectangle(base)) {
            cell = side;
            return true;
        }
    }
    return false;
}

Crane* StandInCrane::Place(const RectZone& plot, const RectZone& free, int16_t floor,
                           const std::function<void(Tarnwick::BaseActor*, const GridPosition&)>& place) {
    GridPosition cell;
    if (!FindCell(plot, free, floor, cell)) return nullptr;
    auto* crane = dynamic_cast<Crane*>(ActorExFactory::Create("Crane", Model, "", true));
    if (!crane) return nullptr;
    crane->SetVehicleModelName(Model);
    crane->SetNumber(1);
    BrainFactory::Create("Crane", crane);
    place(crane, cell);
    return crane;
}

void StandInCrane::QueueLift(Crane& crane, const Tarnwick::Vector3D<float>& delivery,
                             const std::function<Tarnwick::Vector3D<float>(const GridPosition&)>& worldOf) {
    BrainCrane* brain = crane.GetCraneBrain();
    if (!brain) return;
    const Crane::Point3 at = crane.GetPosition();
    const float dx = delivery.x - at.x, dz = delivery.z - at.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float reach = crane.GetReach() * 0.9f;
    const float scale = distance > reach && distance > 0 ? reach / distance : 1.0f;
    const Tarnwick::Vector3D<float> from(at.x + dx * scale, 0, at.z + dz * scale);
    // The plot lies the other way from the crane's side: toward the level's middle.
    const Crane::Block& cell = crane.GetCell();
    const Tarnwick::Vector3D<float> ground = worldOf(GridPosition(cell.x, cell.floor, cell.z));
    const Tarnwick::Vector3D<float> upper = worldOf(GridPosition(cell.x, int16_t(cell.floor + LiftFloors), cell.z));
    const float lx = from.x - at.x, lz = from.z - at.z, length = std::sqrt(lx * lx + lz * lz);
    const float step = (Distance + 2) * 10.0f;
    Tarnwick::Vector3D<float> to(at.x - (length > 0 ? lx / length * step : step), upper.y - ground.y,
                                 at.z - (length > 0 ? lz / length * step : 0));
    brain->QueueHandlingOrder(from, BrainCrane::TakeOrder, LiftMaterial, int32_t(LiftQuantity));
    brain->QueueHandlingOrder(to, BrainCrane::PutOrder, LiftMaterial, int32_t(LiftQuantity));
}

} // namespace Build
