#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/Crew.h"

namespace Build {

void Worker::RejoinCrew(Crew& crew) { crew.CountArrival(); }

} // namespace Build
