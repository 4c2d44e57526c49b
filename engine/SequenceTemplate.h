#pragma once
#include <vector>
#include "SequenceElementTemplate.h"

namespace Tarnwick {

class Sequence;

// A sequence described once, as element templates in order.
class SequenceTemplate {
public:
    std::vector<SequenceElementTemplate>& GetElements() { return m_elements; }
    const std::vector<SequenceElementTemplate>& GetElements() const { return m_elements; }

    // Instantiates every element template in order into the sequence.
    void Instantiate(Sequence& sequence, const SequenceElementTemplate::Bindings& bindings) const;

private:
    std::vector<SequenceElementTemplate> m_elements;
};

} // namespace Tarnwick
