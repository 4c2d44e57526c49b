#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Entities/ITool.h"
#include "Entities/Scene/ActorEx.h"
#include "SequenceElementTemplate.h"

namespace Tarnwick {
class Sequence;
}

namespace Build {

// A tool a worker fetches, carries and puts back (a wheelbarrow, a hammer):
// the worker who uses it, whether it is back in the pool, and the steps that
// worker and tool perform together before the tool is used (fetching and
// linking) and after it (unlinking and putting away), read from the
// "PRESEQUENCE" and "POSTSEQUENCE" of its actor model file.
class Tool : public ActorEx, public ITool {
public:
    static constexpr const char* TypeName = "Tool";
    // Element types of the templates.
    enum TemplateType : uint32_t { AnimationTemplate = 7, LinkTemplate = 12, UnlinkTemplate = 14 };
    // Whether the worker stays assigned to the tool (false for the templates' links).
    static constexpr uint32_t ReleaseProperty = 56;
    // The one model whose pose follows its user's walk.
    static constexpr const char* CarriageModel = "Devil_Carriage";
    using Templates = std::vector<Tarnwick::SequenceElementTemplate>;

    Tool(const std::string& model, const std::string& mesh);

    Tarnwick::BaseActor* GetWorker() const override { return m_worker; }
    void SetWorker(Tarnwick::BaseActor* worker) override { m_worker = worker; }
    bool IsReturnable() const override { return m_returnable; }
    bool IsReturned() const override { return m_returned; }
    void SetReturned(bool returned) override { m_returned = returned; }
    const std::string& GetTargetName() const { return m_targetName; }
    const Templates& GetPreSequence() const { return m_preSequence; }
    const Templates& GetPostSequence() const { return m_postSequence; }
    // The templates bound to this tool ("tool") and its worker ("worker"),
    // appended in order; the sequence owns the new elements.
    void AppendPreSequence(Tarnwick::Sequence& sequence) override;
    void AppendPostSequence(Tarnwick::Sequence& sequence) override;

    // ---- the game actor's operations
    bool IsTool() const override { return true; }
    // Free without a worker, else as free as its worker.
    bool IsAvailable() const override;
    void SetAvailable(bool available) override;
    bool CanWork() const override;
    int32_t GetFloorLayer() const override;
    // A carriage keeps its pose in step with its user's walk.
    bool UpdateFrame() override;
    // The game actor, "Tool", the worker, the target name, the returned
    // flag, "EndTool". The templates come from the model file again.
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    // The reader's state while the model file is read.
    friend class ToolTemplateItem;
    void ReadModelFile();
    void Append(const Templates& templates, Tarnwick::Sequence& sequence);
    void FollowUser();

    Tarnwick::BaseActor* m_worker = nullptr;
    bool m_returnable = true;
    bool m_returned = true;
    Templates m_preSequence;
    Templates m_postSequence;
    bool m_readingPre = false;
    bool m_readingPost = false;
    std::string m_targetName = "Tool";
};

} // namespace Build
