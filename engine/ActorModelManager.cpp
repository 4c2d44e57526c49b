/*
 * Reads actor models from XML and caches them by name in four parts: animation table, targets,
 * attachments and steering. A getter looks in its own cache first; on a miss it checks the name,
 * then runs a Zobrel reader over the model's file with handlers for its own elements only, so one
 * file may be read four times. The handlers reach the object being filled through the reader's
 * owner, whose type must match what they ask for. Animation elements depend on document order,
 * since an ACTION or TO relies on the posture or origin recorded before it. SetModel fills the
 * caches without a file, and Clear empties them.
 */
#include "ActorModelManager.h"
#include <cerrno>
#include <cstdlib>
#include "Animatronics.h"
#include "EngineProvider.h"
#include "ISoundService.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick {

namespace {

using AttributeMap = Zobrel::AttributeMap;

// Null means the attribute is absent, which callers tell apart from an empty one. The pointer
// leads into the map and lasts no longer than its entry.
const std::string* Find(const AttributeMap& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// The fallback serves only an absent attribute: one that is present but not a number reads as 0,
// so speed="" gives 0 and not 1.
float FloatOr(const AttributeMap& attributes, const char* name, float fallback) {
    const std::string* value = Find(attributes, name);
    return value ? float(std::atof(value->c_str())) : fallback;
}

// Three comma-separated floats; missing pieces read as 0.
std::array<float, 3> ParseTriple(const std::string& text) {
    std::array<float, 3> out{0, 0, 0};
    size_t start = 0;
    // "1,,3" gives 1, 0, 3 and "1,2" gives 1, 2, 0; a fourth piece is ignored. After the last
    // comma the length passed to substr is huge, and substr cuts it to what is left.
    for (size_t i = 0; i < 3 && start <= text.size(); ++i) {
        size_t comma = text.find(',', start);
        out[i] = float(std::atof(text.substr(start, comma - start).c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// A number and nothing else.
float StrictFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number. Leading blanks pass, but "0.2s" throws because reading stops at the s.
    errno = 0;
    double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE) throw TARNWICK_ERROR(Toolbox::ConversionError, text);
    return float(value);
}

// 0 stands for no sound, also when no sound service is present, so a model can be loaded without
// one.
unsigned LoadSound(const AttributeMap& attributes, int kind) {
    const std::string* name = Find(attributes, "sound");
    if (!name || name->empty()) return 0;
    ISoundService* sounds = EngineProvider::GetSounds();
    return sounds ? sounds->LoadSound(*name, kind) : 0;
}

// ACTION and TO are read at their end, when their text is known.
class VariantItem : public ZobrelItem {
public:
    VariantItem(Animatronics& table, bool transition) : m_table(table), m_transition(transition) {}
    void End(Zobrel::Element&, AttributeMap& attributes, const std::string& text, const std::wstring&) override {
        if (m_transition)
            ReadTransition(attributes, text);
        else
            ReadAction(attributes, text);
    }

private:
    void ReadAction(const AttributeMap& a, const std::string& text) {
        const std::string* name = Find(a, "name");
        if (!name) throw Animatronics::UnknownAnimationException();
        Animatronics::ActionVariant v;
        v.animationName = text;
        const std::string* loop = Find(a, "loop");
        v.loop = loop && *loop == "yes";
        const std::string* event = Find(a, "event");
        v.event = event ? std::atoi(event->c_str()) : -1;
        // The loop flag has to be read before this line, as it picks the kind of sound to load.
        v.sound = LoadSound(a, v.loop ? ISoundService::LoopedEffect : ISoundService::Effect);
        v.soundDelay = FloatOr(a, "sound_delay", 0);
        v.speed = FloatOr(a, "speed", 1);
        v.acceleration = FloatOr(a, "acceleration", 1000);
        v.brakePower = FloatOr(a, "brake_power", 5);
        // Falls back to the speed just read, so it must come after it: speed="3" alone gives a
        // curve speed of 3.
        v.curveSpeed = FloatOr(a, "curve_speed", v.speed);
        v.minCurveSpeed = FloatOr(a, "min_curve_speed", 0);
        const std::string* turn = Find(a, "turn_speed");
        // Files give degrees and the table holds radians. Without the attribute the value is a
        // full turn, as 360 would give; the tolerance below does the same.
        v.turnSpeed = turn ? Toolbox::DegreesToRadians(float(std::atof(turn->c_str()))) : 6.2831855f;
        const std::string* tolerance = Find(a, "turn_tolerance");
        v.turnTolerance = tolerance ? Toolbox::DegreesToRadians(float(std::atof(tolerance->c_str()))) : 6.2831855f;
        const std::string* modifier = Find(a, "position_modifier");
        if (modifier) v.positionModifier = ParseTriple(*modifier);
        const std::string* blend = Find(a, "blend");
        // Unlike the other numbers here, a malformed blend throws instead of reading as 0.
        v.blend = blend ? StrictFloat(*blend) : 0;
        if (const std::string* systems = Find(a, "psys")) {
            size_t start = 0;
            // Empty pieces are dropped: "a,,b," yields a and b.
            while (start <= systems->size()) {
                size_t comma = systems->find(',', start);
                std::string piece = systems->substr(start, comma - start);
                if (!piece.empty()) v.particleSystems.push_back(piece);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        // The action must be in the table before its index is looked up on the next lines. The id
        // holds the posture code in the upper 16 bits and the action's index in the lower: posture
        // 2 and index 5 give 0x00020005. The mask keeps the index out of the posture's bits. The
        // posture is the last one recorded, so a POSTURE has to precede its actions.
        m_table.AddAction(*name);
        uint32_t id = uint32_t(m_table.GetLastPostureCode()) << 16 |
                      (Animatronics::GetNameIndex(*name, m_table.GetActions()) & 0xFFFF);
        m_table.AddVariant(id, v);
    }

    void ReadTransition(const AttributeMap& a, const std::string& text) {
        Animatronics::ActionVariant v;
        v.animationName = text;
        if (const std::string* modifier = Find(a, "position_modifier")) v.positionModifier = ParseTriple(*modifier);
        v.sound = LoadSound(a, ISoundService::Effect);
        v.soundDelay = FloatOr(a, "sound_delay", 0);
        const std::string* sub = Find(a, "sub");
        int subKey = sub ? std::atoi(sub->c_str()) : 0;
        const std::string* posture = Find(a, "posture");
        const std::string* state = Find(a, "state");
        // The target posture comes from this element, the origin from the FROM handled before it;
        // the key joins both with the sub number, 0 if none is given. A TO therefore belongs to
        // the latest FROM.
        uint16_t to = m_table.GetPostureCode(posture ? *posture : std::string(), state ? *state : std::string());
        m_table.AddVariant(Animatronics::TransitionKey(m_table.GetTransitionOrigin(), to, subKey), v);
    }

    Animatronics& m_table;
    bool m_transition;
};

Animatronics& TableOf(Zobrel* reader) { return *reader->GetOwner<Animatronics>(); }

// Returning null makes no item, as the attributes already say everything; a STATE without a name
// is passed over.
ZobrelItem* OnState(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    if (const std::string* name = Find(attributes, "name")) TableOf(reader).AddState(*name);
    return nullptr;
}

ZobrelItem* OnPosture(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    if (const std::string* name = Find(attributes, "name")) TableOf(reader).AddPosture(*name);
    return nullptr;
}

ZobrelItem* OnEntity(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    Animatronics& table = TableOf(reader);
    table.SetSize(FloatOr(attributes, "size", 0.1f));
    const std::string* attach = Find(attributes, "attach");
    table.SetAttachPoint(attach ? ParseTriple(*attach) : std::array<float, 3>{0, 0, 0});
    return nullptr;
}

ZobrelItem* OnFrom(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    Animatronics& table = TableOf(reader);
    const std::string* posture = Find(attributes, "posture");
    const std::string* state = Find(attributes, "state");
    table.SetTransitionOrigin(table.GetPostureCode(posture ? *posture : std::string(), state ? *state : std::string()));
    return nullptr;
}

// An item is needed here because the animation's name is the element's text, known only at its
// end. OnTo does the same with the flag set.
ZobrelItem* OnAction(Zobrel* reader, ZobrelItem*, bool* deleteItem, AttributeMap&) {
    *deleteItem = true;
    return new VariantItem(TableOf(reader), false);
}

ZobrelItem* OnTo(Zobrel* reader, ZobrelItem*, bool* deleteItem, AttributeMap&) {
    *deleteItem = true;
    return new VariantItem(TableOf(reader), true);
}

ZobrelItem* OnTarget(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    reader->GetOwner<ActorModelManager::TargetList>()->push_back(attributes);
    return nullptr;
}

ZobrelItem* OnAttached(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    auto& list = *reader->GetOwner<ActorModelManager::AttachmentList>();
    const std::string* when = Find(attributes, "when");
    const std::string* what = Find(attributes, "what");
    const std::string* where = Find(attributes, "where");
    // The three lists run in parallel, entry i of each describing one attachment. A missing
    // attribute still adds an entry, or the later ones would fall out of step. The condition is
    // kept as a hash only.
    list.when.push_back(Toolbox::HashString(when ? *when : std::string()));
    list.what.push_back(what ? *what : std::string());
    list.where.push_back(where ? *where : std::string());
    return nullptr;
}

ZobrelItem* OnSteer(Zobrel* reader, ZobrelItem*, bool*, AttributeMap& attributes) {
    auto& s = *reader->GetOwner<ActorModelManager::AvoidanceSettings>();
    auto text = [&](const char* name) {
        const std::string* value = Find(attributes, name);
        return value ? *value : std::string();
    };
    s.weight = std::atoi(text("weight").c_str());
    s.warningDistance = float(std::atof(text("warning_distance").c_str()));
    s.warningAngle = Toolbox::DegreesToRadians(float(std::atof(text("warning_angle").c_str())));
    s.againstLighter = text("against_lighter");
    s.againstSame = text("against_same");
    // The attribute is spelt against_heavyer, and model files must use that spelling to be read.
    s.againstHeavier = text("against_heavyer");
    std::string critical = text("critical_distance");
    // The flag tells an absent distance from a distance of 0, since both leave criticalDistance at
    // 0.
    s.noCriticalDistance = critical.empty();
    s.criticalDistance = critical.empty() ? 0 : float(std::atof(critical.c_str()));
    return nullptr;
}

std::string FileOf(const std::string& model) { return "Models/Actors/" + model + ".xml"; }

// The name becomes part of a path, so each getter calls this before opening a file. Names already
// cached, SetModel's included, do not come this far.
void RequirePlainName(const std::string& model) {
    if (!ActorModelManager::IsPlainFileName(model))
        throw Error::ConstructLogged("Actor model name \"" + model + "\" is not a plain file name", __FILE__, __LINE__,
                                     TARNWICK_STAMP);
}

} // namespace

ActorModelManager::ActorModelManager() = default;
ActorModelManager::~ActorModelManager() = default;

ActorModelManager& ActorModelManager::GetInstance() {
    static ActorModelManager manager;
    return manager;
}

bool ActorModelManager::IsPlainFileName(const std::string& name) { return Stream::IsPlainFileName(name); }

void ActorModelManager::LoadAll() {
    for (const std::string& path : Stream::ListFiles(Folder, "*.xml")) {
        // The model is what lies between the last slash and the last dot:
        // "Models/Actors/worker.xml" gives "worker". A dot before the slash belongs to a folder,
        // so that path is skipped.
        const size_t slash = path.rfind('/'), dot = path.rfind('.');
        if (slash == std::string::npos || dot == std::string::npos || dot < slash) continue;
        const std::string model = path.substr(slash + 1, dot - slash - 1);
        GetAnimatronics(model);
        GetTargets(model);
        GetAttachments(model);
        GetSteering(model);
    }
}

Animatronics* ActorModelManager::GetAnimatronics(const std::string& model) {
    auto found = m_animatronics.find(model);
    if (found != m_animatronics.end()) return found->second.get();
    RequirePlainName(model);
    auto table = std::make_shared<Animatronics>();
    table->SetFileName(Stream::FindFile(std::string(Folder) + "/" + model + ".xml"));
    Zobrel reader(table.get());
    reader.RegisterHandler("STATE").function = &OnState;
    reader.RegisterHandler("POSTURE").function = &OnPosture;
    reader.RegisterHandler("ACTION").function = &OnAction;
    reader.RegisterHandler("ENTITY").function = &OnEntity;
    reader.RegisterHandler("FROM").function = &OnFrom;
    reader.RegisterHandler("TO").function = &OnTo;
    reader.Read(table->GetFileName());
    // The table is stored only once the read has succeeded, so a read that throws leaves no entry
    // and the next call tries again. The cache shares ownership of the table; callers get a bare
    // pointer and must not delete it.
    return m_animatronics.emplace(model, table).first->second.get();
}

// A model without TARGET elements gets an empty list, which is cached too, so its file is not read
// for targets again.
const ActorModelManager::TargetList& ActorModelManager::GetTargets(const std::string& model) {
    auto found = m_targets.find(model);
    if (found != m_targets.end()) return found->second;
    RequirePlainName(model);
    TargetList& list = m_targets[model];
    Zobrel reader(&list);
    reader.RegisterHandler("TARGET").function = &OnTarget;
    reader.Read(FileOf(model));
    return list;
}

const ActorModelManager::AttachmentList& ActorModelManager::GetAttachments(const std::string& model) {
    auto found = m_attachments.find(model);
    if (found != m_attachments.end()) return found->second;
    RequirePlainName(model);
    AttachmentList& list = m_attachments[model];
    Zobrel reader(&list);
    reader.RegisterHandler("ATTACHED").function = &OnAttached;
    reader.Read(FileOf(model));
    return list;
}

const ActorModelManager::AvoidanceSettings& ActorModelManager::GetSteering(const std::string& model) {
    auto found = m_steering.find(model);
    if (found != m_steering.end()) return found->second;
    RequirePlainName(model);
    AvoidanceSettings& settings = m_steering[model];
    Zobrel reader(&settings);
    reader.RegisterHandler("STEER").function = &OnSteer;
    reader.Read(FileOf(model));
    return settings;
}

// All four parts are replaced, so later getters find them and read no file. A part left empty in
// the argument stays empty; it is not filled in from the model's file.
void ActorModelManager::SetModel(const std::string& name, Model model) {
    m_animatronics[name] = model.animatronics;
    m_targets[name] = std::move(model.targets);
    m_attachments[name] = std::move(model.attached);
    m_steering[name] = model.steering;
}

// References handed out by the getters dangle after this, as do table pointers unless someone else
// shares the table. Models given through SetModel are lost, and their names are then looked for
// among the files.
void ActorModelManager::Clear() {
    m_animatronics.clear();
    m_targets.clear();
    m_attachments.clear();
    m_steering.clear();
}

} // namespace Tarnwick
