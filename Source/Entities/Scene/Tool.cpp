/*
 * Reads a tool's steps from its model's XML file once, in the constructor, and later turns them
 * into live sequence elements. The handlers find the tool through the reader's owner, and the two
 * sequence handlers switch the flag by which ToolTemplateItem::End picks the list. The templates
 * name only roles; Append binds these to the tool and the worker it has at that moment, so the
 * worker must be set before a sequence is built. Questions of availability and fitness for work
 * are passed on to that worker.
 */
#include "Entities/Scene/Tool.h"
#include <sstream>
#include "Animatronics.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Serializer.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Build {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// One template element of the model file while it is open: once it ends it
// joins the chain of the template element around it, or the tool's list.
class ToolTemplateItem : public Tarnwick::ZobrelItem {
public:
    ToolTemplateItem(Tool& tool, ToolTemplateItem* outer) : m_tool(tool), m_outer(outer) {}
    Tarnwick::SequenceElementTemplate element;

    void End(Tarnwick::Zobrel::Element&, Attributes&, const std::string&, const std::wstring&) override {
        // An inner XML element ends before the one around it, so a TOOLELEMENT inside a
        // WORKERELEMENT is already in the outer chain when the outer one is copied into the list.
        // Only outermost elements get a list entry of their own.
        if (m_outer)
            m_outer->element.AppendLinked(element);
        else if (m_tool.m_readingPost)
            m_tool.m_postSequence.push_back(element);
        else
            m_tool.m_preSequence.push_back(element);
    }

private:
    Tool& m_tool;
    ToolTemplateItem* m_outer;
};

namespace {

constexpr const char* ToolRole = "tool";
constexpr const char* WorkerRole = "worker";

// "posture,state,action"; missing names stay empty.
void ReadAnimation(Tarnwick::SequenceElementTemplate& element, const Attributes& attributes) {
    auto found = attributes.find("animation");
    if (found == attributes.end()) return;
    // Splits at commas without trimming: "move,move Devil_Carriage,move" gives three names, and a
    // blank after a comma would become part of the name.
    std::istringstream names(found->second);
    std::string posture, state, action;
    std::getline(names, posture, ',');
    std::getline(names, state, ',');
    std::getline(names, action, ',');
    element.SetAnimation(posture, state, action);
}

// One handler serves all four template tags: Type is the element's type, ToolBound picks the role
// that performs it, and Linking marks steps that take no animation but carry the release property.
template <uint32_t Type, bool ToolBound, bool Linking>
Tarnwick::ZobrelItem* OnTemplate(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem* parent, bool* deleteItem,
                                 Attributes& attributes) {
    // The cast gives null for a missing parent or one of another kind, which makes this an
    // outermost element.
    auto* item = new ToolTemplateItem(*reader->GetOwner<Tool>(), dynamic_cast<ToolTemplateItem*>(parent));
    *deleteItem = true;
    item->element.SetType(Type, ToolBound ? ToolRole : WorkerRole);
    if (Linking)
        item->element.GetProperties().SetBool(Tool::ReleaseProperty, false);
    else
        ReadAnimation(item->element, attributes);
    return item;
}

} // namespace

Tool::Tool(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {
    DetachFromFloors();
    ReadModelFile();
}

void Tool::ReadModelFile() {
    // Each early return leaves both sequences empty and the target name at its default, so a tool
    // without a model file still works as an actor.
    if (!Tarnwick::Stream::IsPlainFileName(GetModelName())) return;
    const std::string file = Tarnwick::Stream::FindFile("Models/Actors/" + GetModelName() + ".xml");
    if (!Tarnwick::Stream::FileExists(file)) return;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("ENTITY").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                   Attributes& attributes) -> Tarnwick::ZobrelItem* {
        auto found = attributes.find("target_name");
        if (found != attributes.end()) r->GetOwner<Tool>()->m_targetName = found->second;
        return nullptr;
    };
    reader.RegisterHandler("PRESEQUENCE").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                        Attributes&) -> Tarnwick::ZobrelItem* {
        r->GetOwner<Tool>()->m_readingPre = true;
        r->GetOwner<Tool>()->m_readingPost = false;
        return nullptr;
    };
    reader.RegisterHandler("POSTSEQUENCE").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                         Attributes&) -> Tarnwick::ZobrelItem* {
        r->GetOwner<Tool>()->m_readingPost = true;
        r->GetOwner<Tool>()->m_readingPre = false;
        return nullptr;
    };
    reader.RegisterHandler("WORKERELEMENT").function = &OnTemplate<AnimationTemplate, false, false>;
    reader.RegisterHandler("TOOLELEMENT").function = &OnTemplate<AnimationTemplate, true, false>;
    reader.RegisterHandler("LINK").function = &OnTemplate<LinkTemplate, false, true>;
    reader.RegisterHandler("UNLINK").function = &OnTemplate<UnlinkTemplate, false, true>;
    reader.Read(file);
    // The flags matter only during the read; the lists are complete from here on.
    m_readingPre = m_readingPost = false;
}

void Tool::Append(const Templates& templates, Tarnwick::Sequence& sequence) {
    // The worker is looked up now, not when the file was read, so the same templates serve each
    // new user.
    const Tarnwick::SequenceElementTemplate::Bindings bindings = {{ToolRole, this}, {WorkerRole, m_worker}};
    for (const Tarnwick::SequenceElementTemplate& element : templates)
        sequence.AddElement(element.Instantiate(bindings));
}

void Tool::AppendPreSequence(Tarnwick::Sequence& sequence) { Append(m_preSequence, sequence); }

void Tool::AppendPostSequence(Tarnwick::Sequence& sequence) { Append(m_postSequence, sequence); }

bool Tool::IsAvailable() const {
    // A worker that is no IActorEx cannot be asked and counts as available.
    const auto* worker = dynamic_cast<const IActorEx*>(m_worker);
    return !m_worker || !worker || worker->IsAvailable();
}

void Tool::SetAvailable(bool available) {
    // The tool keeps no availability flag of its own: without a worker the call changes nothing.
    if (auto* worker = dynamic_cast<IActorEx*>(m_worker)) worker->SetAvailable(available);
}

bool Tool::CanWork() const {
    const auto* worker = dynamic_cast<const IActorEx*>(m_worker);
    return !worker || worker->CanWork();
}

int32_t Tool::GetFloorLayer() const { return RoomLayer::Actor; }

void Tool::FollowUser() {
    if (GetModelName() != CarriageModel || !m_animatronics) return;
    const char* posture = "upright";
    const char* state = "wait";
    const char* action = "wait";
    // Without a worker, or with one doing anything but a move, the carriage takes the waiting
    // pose.
    Tarnwick::SequenceElement* walk = m_worker ? m_worker->GetCurrentElement() : nullptr;
    if (walk && walk->GetTypeId() == MoveElement) {
        posture = "move";
        state = "move Devil_Carriage";
        action = "move";
    }
    // A carriage model without the pose keeps what it plays.
    if (!m_animatronics->HasAnimation(posture, state, action)) return;
    const uint16_t code = m_animatronics->GetPostureCode(posture, state);
    // This runs every frame, so an unchanged pose must not be started again, or the animation
    // would restart each time.
    if (code == m_postureCode) return;
    PlayAnimationByNames(posture, state, action);
    m_postureCode = code;
}

bool Tool::UpdateFrame() {
    // The pose is chosen before the base step, so a change already counts in this frame.
    FollowUser();
    return ActorEx::UpdateFrame();
}

void Tool::Serialize(Tarnwick::Serializer& s) {
    ActorEx::Serialize(s);
    s.Mark("Tool");
    GameSerializer::Of(s).SerializeWorkerRef(m_worker);
    s.ReadWriteString(m_targetName);
    // Saves older than the flag hold no byte for it, and reading one would shift all that follows;
    // their tools count as returned.
    if (s.GetVersion() >= SaveVersion::ToolReturned)
        s.SerializeByte(m_returned);
    else
        m_returned = true;
    s.Mark("EndTool");
}

} // namespace Build
