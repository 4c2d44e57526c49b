/*
 * Lets the base brain finish the sequence element first, then writes the actor's position, rounded
 * to one decimal, to the log as a trace line.
 */
#include "Entities/Brains/DemoWorkerBrain.h"
#include <cstdio>
#include "BaseActor.h"
#include "Tools/ExceptionLog.h"

namespace Build {

void DemoWorkerBrain::OnElementFinished(Tarnwick::SequenceElement* element) {
    IBrain::OnElementFinished(element);
    const auto p = m_actor->GetPosition();
    char text[160];
    std::snprintf(text, sizeof text, "The demo worker arrived at (%.1f, %.1f, %.1f)", double(p.x), double(p.y),
                  double(p.z));
    Tarnwick::ExceptionLog::GetInstance().Trace(text);
}

} // namespace Build
