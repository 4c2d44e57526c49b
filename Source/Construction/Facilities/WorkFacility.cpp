/*
 * Runs a plant that turns input materials into output in batches, worked by a crew at fixed
 * places. OnPlaced calls BuildZones, which reads recipes, zones and work stations from the file
 * for the orientation the facility then has, and SetProductionLevel fills the queue. On a time
 * message Produce advances the front batch by the workers standing at their stations, moves the
 * goods when it is finished, then has CheckInputs ask for missing material and AssignWorkers send
 * people. Batches refer to recipes by index, so the recipes must be read before a queue is used or
 * loaded.
 */
#include "Construction/Facilities/WorkFacility.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/WorkFacilityStorage.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/ISiteScene.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/IActorEx.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Animatronics.h"
#include "IBrain.h"
#include "BaseActor.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

const std::string* Find(const Attributes& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// "a,b" as two numbers toward zero; missing parts are 0.
GridPoint Pair(const Attributes& attributes, const char* name) {
    // "2.9,-1.5" gives (2, -1) and "4" gives (4, 0).
    const std::string* value = Find(attributes, name);
    if (!value) return GridPoint(0, 0);
    const size_t comma = value->find(',');
    const double first = std::strtod(value->c_str(), nullptr);
    const double second = comma == std::string::npos ? 0.0 : std::strtod(value->c_str() + comma + 1, nullptr);
    return GridPoint(int16_t(std::trunc(first)), int16_t(std::trunc(second)));
}

WorkFacility* Owner(Tarnwick::Zobrel* reader) { return reader->GetOwner<WorkFacility>(); }

// The file describes other facility types too. The flag set here lets the handlers below skip
// elements until a FACILITY of the right type opens.
Tarnwick::ZobrelItem* OnFacility(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    WorkFacility* facility = Owner(reader);
    const std::string* type = Find(attributes, "type");
    facility->SetConfigurationMatch(type && *type == FacilityCatalog::GetFacilityTypeName(facility->GetType()));
    return nullptr;
}
Tarnwick::ZobrelItem* OnOutput(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->ReadOutput(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnInput(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->ReadInput(attributes);
    return nullptr;
}
// OUTPUTZONE and INPUTZONE carry no area themselves; they note where the ZONE elements after them
// belong.
Tarnwick::ZobrelItem* OnOutputZone(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes&) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->SetReadingZone(true);
    return nullptr;
}
Tarnwick::ZobrelItem* OnInputZone(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes&) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->SetReadingZone(false);
    return nullptr;
}
Tarnwick::ZobrelItem* OnZone(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->ReadZone(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnWorkPlace(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    if (Owner(reader)->IsConfigurationMatch()) Owner(reader)->ReadWorkPlace(attributes);
    return nullptr;
}

} // namespace

WorkFacility::WorkFacility(const GridPosition& corner, const GridPoint& size, int32_t type, int32_t legoSubtype,
                           LegoComponentType componentType, const std::string& validMesh,
                           const std::string& notValidMesh, const std::string& fileName)
    : Facility(corner, size, Construction, type, legoSubtype, componentType, GridPoint(0, 0), validMesh, notValidMesh),
      m_fileName(fileName) {}

// Copies what the catalogue configured. Storage, areas, recipes, stations, queue and actor belong
// to one placed facility and are left out: OnPlaced and SetProductionLevel make them for the copy.
WorkFacility::WorkFacility(const WorkFacility& prototype)
    : Facility(prototype), m_fileName(prototype.m_fileName), m_symbolX(prototype.m_symbolX),
      m_symbolHeight(prototype.m_symbolHeight), m_symbolZ(prototype.m_symbolZ),
      m_usingActorName(prototype.m_usingActorName), m_usingActorPosition(prototype.m_usingActorPosition),
      m_readingOutputZone(prototype.m_readingOutputZone), m_readingInputZone(prototype.m_readingInputZone) {}

WorkFacility::~WorkFacility() {
    // Has to happen here: once the base destructor runs, the storage and actor that this Uninstall
    // handles are gone. The qualified call names the version that runs, as a further override no
    // longer exists by then.
    if (IsInstalled()) WorkFacility::Uninstall();
    // Before the recipes and areas it reads as it leaves.
    m_storage.reset();
}

void WorkFacility::SetUsingActor(const std::string& name, const GridPoint& position) {
    m_usingActorName = name;
    m_usingActorPosition = position;
}

void WorkFacility::SetCrewSymbolPosition(int16_t x, int16_t height, int16_t z) {
    m_symbolX = x, m_symbolHeight = height, m_symbolZ = z;
}

// Production is driven by this message alone; without it Produce would not be called.
bool WorkFacility::IsInterestedIn(unsigned id) const { return id == MSG_TIME_CHANGED || Facility::IsInterestedIn(id); }

// A facility with a using actor shows that actor, not its component.
void WorkFacility::OnPlaced() {
    // An actor already made is kept when the facility is placed again. Without an actor maker
    // neither the actor nor the component is shown, but the zones are still built.
    if (m_usingActorName.empty())
        Facility::OnPlaced();
    else if (ActorExFactory::GetMaker() && !m_usingActor)
        MakeUsingActor();
    BuildZones();
}

void WorkFacility::MakeUsingActor() {
    Tarnwick::BaseActor* actor = ActorExFactory::Create("ActorEx", m_usingActorName, m_usingActorName, true);
    actor->SetName(m_usingActorName);
    BrainFactory::Create("Animation", actor)->Start();
    // Turns the position given in the facility's own cells into a cell of the site, for its
    // orientation and footprint.
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    if (auto* ex = dynamic_cast<IActorEx*>(actor)) ex->MoveToFloor(GetFloor());
    const Tarnwick::Vector3D<float> at = ISiteScene::Get().GetBlockCentre(frame.LocalToCell(m_usingActorPosition));
    actor->SetPosition(Tarnwick::Graphics::Point3(at.x, at.y, at.z));
    // Orientations 1, 3, 5 and 7 are quarter turns: 1 looks along +z, 3 along +x, 5 along -z and 7
    // along -x.
    Tarnwick::Graphics::Point3 heading(0, 0, 1);
    switch (GetOrientation()) {
    case 3: heading = Tarnwick::Graphics::Point3(1, 0, 0); break;
    case 5: heading = Tarnwick::Graphics::Point3(0, 0, -1); break;
    case 7: heading = Tarnwick::Graphics::Point3(-1, 0, 0); break;
    default: break;
    }
    actor->SetHeading(heading);
    m_usingActor = actor;
}

// Rebuilds everything that depends on where the facility stands. The queue is kept: its recipe
// indexes stay good because the same file gives the same recipes in the same order.
void WorkFacility::BuildZones() {
    const LegoDirection code = LegoDirection(GetOrientation());
    // The storage goes before the areas and recipes because it still reads them as it leaves.
    m_storage.reset();
    m_input.reset();
    m_output.reset();
    // Made before the areas, which take its pointer. Without logistics they are built with a null
    // storage, and the steps at the end are skipped.
    if (Logistics* logistics = LogisticsServices::Get().logistics)
        m_storage = std::make_unique<WorkFacilityStorage>(*logistics, *this);
    m_input = std::make_unique<UnloadingArea>(m_storage.get(), GridPoint(0, 0), AreaUnitComponent, 0, code,
                                              GetFootprint(), GetFloor(), Rectangle());
    m_output = std::make_unique<UnloadingArea>(m_storage.get(), GridPoint(0, 0), AreaUnitComponent, 0, code,
                                               GetFootprint(), GetFloor(), Rectangle());
    // The handlers append to both lists, so without clearing them a second placement would double
    // the recipes and stations.
    m_recipes.clear();
    m_workStations.clear();
    m_readingOutputZone = m_readingInputZone = false;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("FACILITY").function = &OnFacility;
    reader.RegisterHandler("OUTPUT").function = &OnOutput;
    reader.RegisterHandler("INPUT").function = &OnInput;
    reader.RegisterHandler("OUTPUTZONE").function = &OnOutputZone;
    reader.RegisterHandler("INPUTZONE").function = &OnInputZone;
    reader.RegisterHandler("ZONE").function = &OnZone;
    reader.RegisterHandler("WORKPLACE").function = &OnWorkPlace;
    // Elements ahead of the first FACILITY must not count as a match.
    SetConfigurationMatch(false);
    reader.Read(m_fileName);
    // Comes after reading because the units to mark are added by the ZONE elements.
    m_input->MarkUnitCells(InstalledTag, GetLegoSubtype());
    m_output->MarkUnitCells(InstalledTag, GetLegoSubtype());
    if (m_storage) {
        // The recipes are known only now that the file is read. An installed facility, as when a
        // save is loaded, also has to register this storage, since it replaces the one dropped
        // above.
        m_storage->AcceptRecipes();
        if (IsInstalled()) m_storage->Register();
    }
}

// The storage leaves while the facility still counts as installed, and the base comes last.
// Forgetting the actor lets a later placement make a new one.
void WorkFacility::Uninstall() {
    if (m_storage) m_storage->Leave();
    if (m_usingActor && m_usingActor->IsRegistered()) m_usingActor->Unregister();
    m_usingActor = nullptr;
    Facility::Uninstall();
}

// Opens a new recipe; the INPUT elements after it add to this one until the next OUTPUT. Without a
// quantity the recipe keeps its default.
void WorkFacility::ReadOutput(const Attributes& attributes) {
    ProductionRecipe recipe;
    const std::string* type = Find(attributes, "type");
    recipe.output = Logistics::GetMaterialTypeFromString(type ? *type : std::string());
    if (const std::string* quantity = Find(attributes, "quantity"))
        recipe.quantity = int32_t(std::strtol(quantity->c_str(), nullptr, 10));
    m_recipes.push_back(recipe);
}

void WorkFacility::ReadInput(const Attributes& attributes) {
    // An INPUT has no link to its recipe but its place in the file, so there must be one to attach
    // to.
    if (m_recipes.empty())
        throw TARNWICK_ERROR(Tarnwick::Error, "An INPUT of " + m_fileName + " comes before the OUTPUT it feeds");
    const std::string* type = Find(attributes, "type");
    const int32_t material = Logistics::GetMaterialTypeFromString(type ? *type : std::string());
    const std::string* quantity = Find(attributes, "quantity");
    // Inputs are keyed by material: naming one twice in a recipe keeps the later quantity and
    // doesn't add them up.
    m_recipes.back().inputs[material] = int16_t(quantity ? std::strtol(quantity->c_str(), nullptr, 10) : 0);
}

// Position 1,4 with size 3,2 becomes the local rectangle from 1,4 to 4,6. With neither zone flag
// set, as after BuildZones clears them, a ZONE goes to the output.
void WorkFacility::ReadZone(const Attributes& attributes) {
    const GridPoint size = Pair(attributes, "size"), position = Pair(attributes, "position");
    const Rectangle local(position.x, position.z, int16_t(position.x + size.x), int16_t(position.z + size.z));
    (m_readingInputZone ? m_input : m_output)->AddUnits(local);
}

void WorkFacility::ReadWorkPlace(const Attributes& attributes) {
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    WorkStation station;
    station.position = ISiteScene::Get().GetBlockCentre(frame.LocalToCell(Pair(attributes, "position")));
    // Directions in the file are written for orientation 5 and turned for the others: (0, 1)
    // becomes (0, -1) in orientation 1, (1, 0) in 3 and (-1, 0) in 7.
    const GridPoint d = Pair(attributes, "direction");
    float dx = d.x, dz = d.z;
    switch (GetOrientation()) {
    case 1: dx = -d.x, dz = -d.z; break;
    case 3: dx = d.z, dz = -d.x; break;
    case 5: dx = d.x, dz = d.z; break;
    case 7: dx = -d.z, dz = d.x; break;
    default: break;
    }
    station.direction = Tarnwick::Vector3D<float>(dx, 0.0f, dz);
    const std::string* who = Find(attributes, "who");
    station.profession = Toolbox::GetEnumFromString(ProfessionNames, who ? *who : std::string());
    // Up to three names: state, posture and action. With two, the action stays empty; a fourth is
    // ignored.
    if (const std::string* animation = Find(attributes, "animation")) {
        std::string names[3];
        size_t start = 0;
        for (std::string& name : names) {
            if (start > animation->size()) break;
            const size_t comma = animation->find(',', start);
            name = animation->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // One past the size marks the end of the text, which the test at the top of the loop
            // recognises. Stopping at the size itself would mean an empty part after a trailing
            // comma.
            start = comma == std::string::npos ? animation->size() + 1 : comma + 1;
        }
        station.state = names[0], station.posture = names[1], station.action = names[2];
    }
    m_workStations.push_back(station);
}

// A material no recipe produces has no batch to queue.
void WorkFacility::SetProductionLevel(int32_t material, float level) {
    // The size of the list means "not found". If two recipes give the same material, the first is
    // the one queued.
    size_t recipe = m_recipes.size();
    for (size_t i = 0; i < m_recipes.size(); ++i)
        if (m_recipes[i].output == material) {
            recipe = i;
            break;
        }
    if (recipe == m_recipes.size()) return;
    // Brings the number of queued batches of this material in line with the level, one batch being
    // worth BatchShare. If that were 0.25, a level of 0.5 would keep or fill up to two batches,
    // and a level of 0 removes them. Batches of other materials are left alone.
    float count = 0.0f;
    for (auto batch = m_queue.end(); batch != m_queue.begin();) {
        --batch;
        // Compares the material made and not the recipe index, so batches of another recipe with
        // the same output count too.
        if (m_recipes[batch->recipe].output != material) continue;
        count += BatchShare;
        if (count > level) batch = m_queue.erase(batch);
    }
    // Runs just when too few were found: after a removal the count is already above the level.
    for (; count < level; count += BatchShare) m_queue.push_back(ProductionBatch{recipe, 0, false});
}

// A walk ends on its point give or take the steering's rounding and the
// ground's height: a worker one cell off (ten units) no longer stands there.
bool WorkFacility::StandsAt(const WorkStation& station) const {
    // A free station has nobody standing at it, so callers may use the worker without a further
    // check once this returns true.
    if (!station.worker) return false;
    const Tarnwick::Vector3D<float> p = station.worker->GetPosition();
    const float dx = p.x - station.position.x, dz = p.z - station.position.z;
    return dx * dx + dz * dz < ArrivalTolerance * ArrivalTolerance;
}

void WorkFacility::HandleMessage(const Tarnwick::Message& message) {
    // The time message stops here and is not passed on to the base class.
    if (message.GetId() == MSG_TIME_CHANGED)
        Produce();
    else
        Facility::HandleMessage(message);
}

// One step of production. Workers on their way don't count, only those who have arrived, so a
// batch rests until somebody stands at a station.
void WorkFacility::Produce() {
    float workforce = 0.0f;
    for (const WorkStation& station : m_workStations)
        if (StandsAt(station)) workforce += BatchShare;
    if (!m_queue.empty() && m_input && m_output) {
        // The smaller of the two sets the pace: one queued batch uses one share however many
        // workers are there, and three batches with one worker also get one share.
        const float rate = std::min(BatchShare * float(m_queue.size()), workforce);
        ProductionBatch& batch = m_queue.front();
        const ProductionRecipe& recipe = m_recipes[batch.recipe];
        // If BatchShare were 0.25, a recipe of 20 units with two workers and two queued batches
        // would gain 10 a step and finish in the second.
        batch.progress += int32_t(float(recipe.quantity) * rate);
        // The test of the rate keeps a batch that is already full, for instance after loading,
        // from finishing with nobody at work.
        if (rate > 0.0f && batch.progress >= recipe.quantity) {
            for (WorkStation& station : m_workStations)
                if (StandsAt(station)) {
                    // The workers are let go after a batch, not kept for the next one. An emptied
                    // station is filled again by AssignWorkers once the next batch has its inputs.
                    if (Tarnwick::BaseActor* actor = station.worker->GetActor()) actor->Stop();
                    station.worker->SetAvailable(true);
                    station.worker = nullptr;
                }
            // Inputs taken away meanwhile are not owed: the area gives what it holds.
            for (const auto& [material, quantity] : recipe.inputs)
                if (const int32_t held = std::min(quantity, m_input->GetAvailableQuantity(material, 1)); held > 0)
                    m_input->RemoveInstantly(material, held);
            m_output->AddInstantly(recipe.output, recipe.quantity);
            // A copy, because pop_front destroys the element that batch refers to.
            ProductionBatch done = batch;
            m_queue.pop_front();
            // A finished batch goes to the back as a fresh one, so recipes take turns and
            // production goes on until SetProductionLevel removes it. As requested is false again,
            // the next round asks for its own material.
            m_queue.push_back(ProductionBatch{done.recipe, 0, false});
        }
    }
    // The front may be another batch by now, so this looks at the one to be worked next.
    // CheckInputs reads the front without a test of its own; the check for an empty queue must
    // stay first.
    if (!m_queue.empty() && m_input && m_output && CheckInputs()) AssignWorkers();
}

// Tells whether the input area holds enough for the front batch. The queue must not be empty.
bool WorkFacility::CheckInputs() {
    ProductionBatch& batch = m_queue.front();
    bool complete = true;
    for (const auto& [material, needed] : m_recipes[batch.recipe].inputs) {
        const int32_t available = m_input->GetAvailableQuantity(material, 1);
        // With 10 needed and 4 there, the request below is for 6. The loop goes on after a
        // shortage so that the other materials are asked for in the same pass.
        if (available >= needed) continue;
        complete = false;
        if (!batch.requested) {
            MaterialMessage request(MSG_MATERIAL_REQUEST, material, needed - available);
            request.priority = 5;
            request.first = static_cast<IMaterialStorage*>(m_storage.get());
            Tarnwick::Messenger::GetInstance().Post(request);
        } else {
            BlockMessage available55(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
            Tarnwick::Messenger::GetInstance().Post(available55);
        }
    }
    // Set after the loop, since setting it at the first shortage would keep the remaining
    // materials from being requested. From then on a shortage posts the other message and not a
    // second request.
    batch.requested = true;
    return complete;
}

void WorkFacility::AssignWorkers() {
    const ProductionRecipe& recipe = m_recipes[m_queue.front().recipe];
    // Nobody is sent unless the output area can take the whole batch.
    if (m_output->GetFreeRoom(recipe.output) < recipe.quantity) return;
    BuildingSite* site = BuildingSite::GetCurrent();
    CrewManagement* crews = site ? site->GetCrewManagement() : nullptr;
    HumanResource* workers = site ? site->GetHumanResource() : nullptr;
    if (!crews || !workers) return;
    // The crew is looked up by shared pointer. If no shared pointer owns this facility, the lock
    // gives null, no crew is found and nobody is sent.
    std::shared_ptr<Facility> self = weak_from_this().lock();
    auto work = std::dynamic_pointer_cast<WorkFacility>(self);
    Crew* crew = work ? crews->FindCrewOfFacility(work) : nullptr;
    if (!crew) return;
    for (WorkStation& station : m_workStations) {
        // Whoever stands at his place already is left in peace.
        if (StandsAt(station)) continue;
        // One on his way there keeps his place.
        if (station.worker && !station.worker->IsAvailable()) continue;
        int level = 0;
        Worker* worker = workers->FindWorkerForProfession(station.profession, *crew, level);
        // A station without a matching worker is passed over and tried again at a later step; the
        // others are still filled.
        if (!worker) continue;
        SendTo(*worker, station, *site, *workers);
        station.worker = worker;
        // Marks him as on his way. The availability test above then keeps the station his until he
        // arrives; should he become available before that, the station is given out anew.
        worker->SetAvailable(false);
    }
}

// He walks to the place, faces the work and plays its animation there.
void WorkFacility::SendTo(Worker& worker, const WorkStation& station, BuildingSite& site, HumanResource& workers) {
    Tarnwick::BaseActor* actor = worker.GetActor();
    if (!actor) {
        // A worker without a body has no walk to make.
        worker.SetPosition(station.position);
        return;
    }
    auto* sequence = new Tarnwick::Sequence(2);
    // Returning the tool and leaving the vehicle are added to the sequence ahead of the walk, so
    // he sets out on foot with free hands.
    if (worker.GetTool()) site.ReturnToolIfIdle(worker, *sequence);
    if (worker.GetVehicle()) workers.LeaveVehicle(worker, *sequence);
    Tarnwick::Properties none;
    auto* walk = new Tarnwick::SequenceElement(actor, Tarnwick::BaseActor::MoveElement, none);
    walk->SetVector3(TargetProperty, station.position);
    sequence->AddElement(walk);
    auto* face = new Tarnwick::SequenceElement(actor, Tarnwick::BaseActor::FacePointElement, none);
    // The point to face is one step of the direction away from the place: at x 50, z 30 with
    // direction (1, 0) it is x 51, z 30, at the same height.
    face->SetVector3(FacePointProperty,
                     Tarnwick::Vector3D<float>(station.position.x + station.direction.x, station.position.y,
                                               station.position.z + station.direction.z));
    sequence->AddElement(face);
    auto* play = new Tarnwick::SequenceElement(actor, Tarnwick::BaseActor::AnimationElement, none);
    play->SetInt(StateOnStartProperty, 2);
    play->SetInt(StateOnFinishProperty, 0);
    // The element is added even if no animation is found for it; it then goes without an animation
    // id.
    if (Tarnwick::Animatronics* animatronics = actor->GetAnimatronics()) {
        try {
            play->SetInt(AnimationProperty,
                         int32_t(animatronics->GetAnimationId(station.state, station.posture, station.action)));
        } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {
            // A model without that animation stands at its place unanimated.
        } catch (const Tarnwick::Animatronics::InvalidAnimation&) {
        }
    }
    sequence->AddElement(play);
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
}

Tarnwick::Vector3D<float> WorkFacility::GetCrewSymbolPoint() const {
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    // The symbol's x and z are cells of the facility and turn with it. The height doesn't turn and
    // counts floors: height 3 on floor 2 gives floor 5.
    GridPosition cell = frame.LocalToCell(GridPoint(m_symbolX, m_symbolZ));
    cell.floor = int16_t(cell.floor + m_symbolHeight);
    return ISiteScene::Get().GetBlockCentre(cell);
}

// Writing and reading share this one path, so the order of the steps is the format. The base goes
// first, as BuildZones depends on its orientation, footprint and installed state.
void WorkFacility::Serialize(Tarnwick::Serializer& s) {
    Facility::Serialize(s);
    s.Mark("WorkFacility");
    bool match = IsConfigurationMatch();
    s.SerializeByte(match);
    SetConfigurationMatch(match);
    s.SerializeByte(m_readingOutputZone);
    s.SerializeByte(m_readingInputZone);
    // The layout comes from the configuration file, and just its contents from the stream. The
    // areas must therefore be rebuilt before they are serialized, and the recipes be there before
    // the batches are checked against them.
    if (s.IsReading()) {
        m_input.reset();
        m_output.reset();
        m_queue.clear();
        if (IsInstalled()) BuildZones();
    }
    // Reading decides by the same test as writing whether areas follow; if the two differed, what
    // comes after would be read from the wrong place.
    if (IsInstalled() && m_input && m_output) {
        m_input->Serialize(s);
        m_output->Serialize(s);
        // Its transactions are the game's: only a game's save holds them.
        if (m_storage && dynamic_cast<GameSerializer*>(&s)) m_storage->Serialize(s);
    }
    uint32_t count = uint32_t(m_queue.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 12, "production batches");
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t recipe = 0;
            s.SerializeInt(recipe);
            // Produce indexes the recipes with this number unchecked, so a number beyond the list
            // is refused here.
            if (recipe >= m_recipes.size())
                s.Refuse("A production batch of recipe " + std::to_string(recipe) + " in a facility of " +
                         std::to_string(m_recipes.size()) + " recipes");
            // Whether material was requested isn't saved. A loaded batch starts as not requested
            // and asks again for what it lacks.
            ProductionBatch batch{recipe, 0, false};
            s.Mark("Production");
            s.SerializeInt(batch.progress);
            s.Mark("EndProduction");
            m_queue.push_back(batch);
        }
    } else {
        for (ProductionBatch& batch : m_queue) {
            uint32_t recipe = uint32_t(batch.recipe);
            s.SerializeInt(recipe);
            s.Mark("Production");
            s.SerializeInt(batch.progress);
            s.Mark("EndProduction");
        }
    }
    // Null for a stream that isn't a game's save; the references to workers and to the actor are
    // then left out of it.
    auto* game = dynamic_cast<GameSerializer*>(&s);
    // A station keeps the worker sent to it: he stays unavailable while he
    // works there. Read, the actors are the stream's to resolve.
    if (s.IsReading()) m_stationActors.assign(m_workStations.size(), nullptr);
    // The number of stations isn't written. It comes from the configuration file, so a save fits
    // as long as the file lists as many stations as when it was written.
    for (size_t i = 0; i < m_workStations.size(); ++i) {
        WorkStation& station = m_workStations[i];
        s.Mark("WorkStation");
        s.SerializeInt(station.position.x);
        s.SerializeInt(station.position.y);
        s.SerializeInt(station.position.z);
        s.SerializeInt(station.direction.x);
        s.SerializeInt(station.direction.y);
        s.SerializeInt(station.direction.z);
        if (s.IsReading()) {
            station.worker = nullptr;
            // The stream is handed the slot, and the worker is taken from it in the step after
            // loading. Until then m_stationActors must not be resized.
            if (game) game->SerializeWorkerRef(m_stationActors[i]);
        } else if (game) {
            // A worker is saved by way of his actor; a free station, or a worker without a body,
            // writes a null reference.
            Tarnwick::BaseActor* actor = station.worker ? station.worker->GetActor() : nullptr;
            game->SerializeWorkerRef(actor);
        }
        s.Mark("EndWorkStation");
    }
    if (s.IsReading() && game)
        game->ConnectPostLoad([this](Tarnwick::Serializer&) {
            // Runs once the actors are there. Both sizes are checked in case the stations were
            // rebuilt in between, and an actor that isn't a Worker leaves the station free. The
            // step holds this facility's address, so the facility must still exist when it runs.
            for (size_t i = 0; i < m_workStations.size() && i < m_stationActors.size(); ++i)
                m_workStations[i].worker = dynamic_cast<Worker*>(m_stationActors[i]);
            m_stationActors.clear();
        });
    s.ReadWriteString(m_usingActorName);
    s.ReadWrite16(m_usingActorPosition.x);
    s.ReadWrite16(m_usingActorPosition.z);
    // The actor is saved with the others; read, the stream resolves it.
    if (game) game->SerializeActorRef(m_usingActor);
    s.ReadWrite16(m_symbolX);
    s.ReadWrite16(m_symbolHeight);
    s.ReadWrite16(m_symbolZ);
    s.Mark("EndWorkFacility");
}

} // namespace Build
