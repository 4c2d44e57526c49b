/*
 * Fills a sequence from its element templates, adding each new chain before making the next one.
 */
#include "SequenceTemplate.h"
#include "Sequence.h"
#include "SequenceElement.h"

namespace Tarnwick {

void SequenceTemplate::Instantiate(Sequence& sequence, const SequenceElementTemplate::Bindings& bindings) const {
    for (const SequenceElementTemplate& element : m_elements) sequence.AddElement(element.Instantiate(bindings));
}

} // namespace Tarnwick
