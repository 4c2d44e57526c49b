#pragma once

namespace Tarnwick {

class SequenceElement;

// Whatever carries out sequence elements: actors and particle effects.
// Answers of Perform: 2 running, 3 done, 4 retry later, 5 abort.
class ISequencePerformer {
public:
    // Removes every sequence that uses this performer.
    virtual ~ISequencePerformer();

    virtual int CanAccept(SequenceElement* element) = 0;
    virtual int Perform(SequenceElement* element) = 0;
    virtual void OnElementFinished(SequenceElement* element) = 0;
    virtual int OnElementAborted(SequenceElement* element) = 0;
    virtual SequenceElement* GetCurrentElement() = 0;
    virtual void ClearCurrentElement() = 0;
    // The performer's id in save streams.
    virtual int GetId() = 0;
    virtual bool UpdateFrame() = 0;
};

} // namespace Tarnwick
