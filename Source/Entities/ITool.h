#pragma once

namespace Tarnwick {
class BaseActor;
class Sequence;
} // namespace Tarnwick

namespace Build {

// What the site and the brains ask of a tool actor (Tool, on the scene's
// side): the worker who uses it, whether the site may leave it lying about,
// and whether it is back in the pool (cleared once a worker lifts it). Model
// code reaches it from an engine actor with dynamic_cast.
class ITool {
public:
    virtual ~ITool() = default;
    virtual Tarnwick::BaseActor* GetWorker() const = 0;
    virtual void SetWorker(Tarnwick::BaseActor* worker) = 0;
    virtual bool IsReturnable() const = 0;
    virtual bool IsReturned() const = 0;
    virtual void SetReturned(bool returned) = 0;
    // The steps its worker and it perform before and after the work, appended.
    virtual void AppendPreSequence(Tarnwick::Sequence& sequence) = 0;
    virtual void AppendPostSequence(Tarnwick::Sequence& sequence) = 0;
};

} // namespace Build
