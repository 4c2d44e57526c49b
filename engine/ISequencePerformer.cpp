/*
 * Drops a dying performer's sequences, so that none keeps pointing at it.
 */
#include "ISequencePerformer.h"
#include "SequenceManager.h"

namespace Tarnwick {

ISequencePerformer::~ISequencePerformer() {
    if (SequenceManager* manager = SequenceManager::GetExisting()) manager->RemoveSequencesOf(this);
}

} // namespace Tarnwick
