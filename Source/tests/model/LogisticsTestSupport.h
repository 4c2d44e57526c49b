/*
 * Lets model tests drive reservations, transport costs and saves against a small catalogue, with
 * results they can work out by hand. LogisticsFixture loads the catalogue, and the storage and
 * handler doubles are built on its Logistics. LevelLogistics, Clock and MessageRecorder hook into
 * process-wide state when constructed and undo it when destroyed, so nested ones must end in
 * reverse order, as locals do. ReferenceSerializer carries the tables that WriteSave and ReadSave
 * use to turn pointers into numbers and back.
 */
#pragma once
// Doubles for the logistics tests: a storage that keeps plain quantities, a
// handler that walks in straight lines, a sub-task node, the game serializer's
// references over tables, a settable game clock and a message recorder.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Core/GameTimeSource.h"
#include "Fakes/FakeActor.h"
#include "IReceiver.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Message.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "TestFiles.h"

namespace LogisticsTest {

using Tarnwick::Vector3D;
using Point = Vector3D<float>;

// A catalogue of a few materials, for tests that need categories only.
inline const char* SmallCatalogue() {
    return R"(<LOGISTICS>
  <CATEGORY name="M1"><MATERIAL name="Steel" type="MaterialSteelAndGlass" full_quantity="16" input_price="60"/></CATEGORY>
  <CATEGORY name="M2"><MATERIAL name="Cement" type="MaterialBase" full_quantity="20" input_price="4"/>
    <MATERIAL name="BreezeBlocks" type="MaterialBase" full_quantity="40" input_price="3"/></CATEGORY>
  <CATEGORY name="Waste"><MATERIAL name="SortedWaste" type="MaterialWaste" full_quantity="20"/></CATEGORY>
</LOGISTICS>)";
}
// These are the model's type numbers, not positions in SmallCatalogue: Cement is listed second
// there but has type 13.
constexpr int Steel = 1, BreezeBlocks = 2, Cement = 13, SortedWaste = 17;
// Category numbers are likewise fixed by the model: Waste is the third category of the catalogue
// but number 5.
constexpr int M1 = 0, M2 = 1, Waste = 5;

// An actor model file in the working folder, where the models are looked up first.
inline void WriteModel(const std::string& name, const std::string& body) {
    // The folder has to exist before the file is written; the call does nothing when it is already
    // there.
    std::filesystem::create_directories("Models/Actors");
    TestFiles::WriteFile("Models/Actors/" + name + ".xml", "<ACTOR>" + body + "</ACTOR>");
}

// A Logistics over a catalogue file of the test's own, already read.
struct LogisticsFixture {
    // Declared before logistics, so the folder is destroyed after the object that was built on a
    // file in it.
    TestFiles::TempDir dir;
    std::unique_ptr<Build::Logistics> logistics;

    explicit LogisticsFixture(const char* catalogue = SmallCatalogue()) {
        dir.Write("Logistics.xml", catalogue);
        logistics = std::make_unique<Build::Logistics>(dir.File("Logistics.xml"));
        // The result is dropped, as the call is made for its loading. Records take their creation
        // time while the fixture is built, so a test that cares about time sets its Clock first:
        // built at 500, a copy made at 900 still reports 500.
        logistics->GetMaterials();
    }
};

// The level's logistics over the test's catalogue, installed while it lives.
struct LevelLogistics : LogisticsFixture {
    // The base has built the new Logistics by the time previous is initialised, and previous must
    // take the old pointer before the body overwrites it.
    explicit LevelLogistics(const char* catalogue = SmallCatalogue())
        : LogisticsFixture(catalogue), previous(Build::LogisticsServices::Get().logistics) {
        Build::LogisticsServices::Get().logistics = logistics.get();
    }
    // Runs before the base destroys its Logistics, so the services do not keep a pointer to a dead
    // object.
    ~LevelLogistics() { Build::LogisticsServices::Get().logistics = previous; }
    Build::Logistics* previous;
};

// The game time that the model sees, set by the test.
struct Clock {
    uint32_t now = 0;
    // Set returns the source it replaces, which is kept for the destructor. The lambda reads now
    // through this, so a test changes the time by plain assignment.
    Clock() : found(Build::GameTimeSource::Set([this] { return Build::GameTime(now); })) {}
    ~Clock() { Build::GameTimeSource::Set(std::move(found)); }
    // A copy would restore the old source a second time, and the installed lambda would still
    // point at the first object.
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

private:
    Build::GameTimeSource::Source found;
};

// The ids of the messages posted while it lives, in order.
struct MessageRecorder : Tarnwick::IReceiver {
    std::vector<unsigned> ids;
    // Addresses for comparison only. An object with several bases must first be cast to the base
    // the message carries, as the stocking test does with IMaterialStorage.
    std::vector<const void*> nodes; // of material messages
    MessageRecorder() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~MessageRecorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override;
    size_t Count(unsigned id) const { return size_t(std::count(ids.begin(), ids.end(), id)); }
};

// A storage of plain per-material quantities with a room per material.
class TestStorage : public Build::IMaterialStorage {
public:
    // Quantities of one material. No operation checks its input, so a commit or cancel without a
    // matching reservation drives the reserved value below zero. The room starts at 0, so a test
    // must set it before GetFreeRoom reports anything.
    struct Stock {
        int32_t stored = 0, reservedAdd = 0, reservedRemove = 0, room = 0;
    };

    TestStorage(Build::Logistics& logistics, bool gives = true, bool takes = true, Point position = Point())
        : IMaterialStorage(logistics, gives, takes), position(position) {}
    ~TestStorage() override {
        // A storage that was not opened is not registered, hence the check.
        if (IsRegistered()) Unregister();
    }

    // Indexing creates a zero record on first use, so materials need no setup.
    void ReserveAdd(int32_t m, int32_t q) override { stock[m].reservedAdd += q; }
    void ReserveRemove(int32_t m, int32_t q, int) override { stock[m].reservedRemove += q; }
    // Moves the quantity from the reservation to the stock, so free room does not change: with
    // room 20, reserving 12 leaves 8, and committing the 12 still leaves 8.
    void CommitAdd(int32_t m, int32_t q) override {
        stock[m].reservedAdd -= q;
        stock[m].stored += q;
    }
    void CancelReservedAdd(int32_t m, int32_t q) override { stock[m].reservedAdd -= q; }
    // Lowers both values, so the available quantity fell at the reservation and stays put here: 10
    // stored with 4 reserved gives 6, and after the commit 6 - 0 is still 6.
    void CommitRemove(int32_t m, int32_t q) override {
        stock[m].reservedRemove -= q;
        stock[m].stored -= q;
    }
    void CancelReservedRemove(int32_t m, int32_t q) override { stock[m].reservedRemove -= q; }
    // This and the next three fill in the position only; the direction keeps whatever the caller
    // put there.
    void GetReservedAddPosition(int32_t, int32_t, Point& p, Point&) override { p = position; }
    void GetRemovePosition(int32_t, int32_t, int, Point& p, Point&, const Point&) override { p = position; }
    void GetAddPosition(int32_t, int32_t, Point& p, Point&, const Point&) override { p = position; }
    void GetAvailablePosition(int32_t, int32_t, int, Point& p, Point&) override { p = position; }
    int32_t GetAvailableQuantity(int32_t m, int) override { return stock[m].stored - stock[m].reservedRemove; }
    int32_t GetReservedAddQuantity(int32_t m) override { return stock[m].reservedAdd; }
    int32_t GetReservedRemoveQuantity(int32_t m, int) override { return stock[m].reservedRemove; }
    int16_t GetFloor() const override { return 0; }
    void Refresh(const Build::GameTime&, int) override {}
    // Promised additions count as taken. Room 20 with 12 stored and 10 reserved would be -2, which
    // is reported as 0.
    int32_t GetFreeRoom(int32_t m) override {
        return std::max(0, stock[m].room - stock[m].stored - stock[m].reservedAdd);
    }
    Point GetPosition() const override { return position; }

    // Accepts the categories and registers.
    void Open(std::initializer_list<int> categories) {
        // Categories are set before Register, so the storage is already accepting them when it
        // becomes known.
        for (int c : categories) SetAccepted(c, true);
        Register();
    }

    Point position;
    std::map<int32_t, Stock> stock;
};

// A handler that carries up to its model's capacity and pays the straight-line
// trip to its neighbour; an extra cost per neighbour can be added.
class TestHandler : public Build::IMaterialHandler {
public:
    // Bases are initialised before members, so the base gets the address of an actor that is not
    // constructed yet and may only keep it. The model name goes to the actor alone; the base is
    // given "Worker" in each case.
    TestHandler(Build::Logistics& logistics, const std::string& model = "Worker", Point position = Point())
        : IMaterialHandler(&actor, "Worker", logistics), actor(model), position(position) {}

    // Only storages are filtered by capacity; other kinds of node are accepted even for a category
    // this handler cannot carry.
    bool Accepts(Build::HandlingNode* node, int category) override {
        return node->GetNodeKind() != KindStorage || GetCapacity(category) > 0;
    }
    // Links with every node, whatever its model's functions.
    bool CanExchangeWith(Build::HandlingNode* node, int category) override {
        // The qualified call bypasses any override in IMaterialHandler.
        return HandlingNode::CanExchangeWith(node, category);
    }
    void StartAdd(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("StartAdd " + Id(t));
    }
    // The load changes only here and in EndRemove. Starts and cancels just log, so a cancelled
    // transaction leaves the load as it was.
    void EndAdd(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("EndAdd " + Id(t));
        AddLoad(t.GetMaterial(), t.GetQuantity());
    }
    void CancelAdd(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("CancelAdd " + Id(t));
    }
    void StartRemove(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("StartRemove " + Id(t));
    }
    void EndRemove(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("EndRemove " + Id(t));
        RemoveLoad(t.GetMaterial(), t.GetQuantity());
    }
    void CancelRemove(Build::HandlingTransaction& t, Build::HandlingNode*) override {
        events.push_back("CancelRemove " + Id(t));
    }
    Point GetPosition() const override { return position; }
    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return true; }
    // Lowers quantity to what can be moved and raises blockLevel to show how far the evaluation
    // got; both belong to the caller. Without a neighbour the cost is zero and both stay as they
    // were.
    Build::HandlingCost EvaluateCost(const std::shared_ptr<Build::HandlingTask>& task, Build::HandlingNode*,
                                     const Path&, Build::HandlingNode* neighbour, int32_t& quantity,
                                     int32_t& blockLevel) override {
        // Counted before the early returns, so refused evaluations show up too.
        ++evaluations;
        if (!neighbour) return Build::HandlingCost(0.0f);
        const int category = task->GetHandlingCategory();
        // A handler that already carries this material can hand over at most its load; otherwise
        // its free capacity is the limit. Asked for 10 while carrying 6 gives 6; empty with
        // capacity 4 gives 4.
        quantity =
            std::min(quantity, IsCarrying(task->GetMaterial()) ? GetCarriedQuantity() : GetFreeCapacity(category));
        if (quantity <= 0) {
            // The maximum keeps a higher level that the caller already holds.
            blockLevel = std::max(blockLevel, 1);
            return Build::HandlingCost::Unreachable;
        }
        blockLevel = std::max(blockLevel, 2);
        // Looked up with find so that a neighbour without an extra cost adds 0 and no entry.
        auto extra = extraCost.find(neighbour);
        return EvaluateTransportCost(position, neighbour->GetPosition(), category, quantity) +
               Build::HandlingCost(extra == extraCost.end() ? 0.0f : extra->second);
    }

    static std::string Id(const Build::HandlingTransaction& t) { return std::to_string(t.GetId()); }

    Tarnwick::Fakes::FakeActor actor;
    Point position;
    std::map<const Build::HandlingNode*, float> extraCost;
    std::vector<std::string> events;
    int evaluations = 0;
};

// The demand of a sub-task: where routes end.
class TestSubTaskNode : public Build::ISubTaskNode {
public:
    explicit TestSubTaskNode(const Build::SubTask* subTask = nullptr, Point position = Point())
        : subTask(subTask), position(position) {}
    const Build::SubTask* GetSubTask() const override { return subTask; }
    // The same text for any material.
    std::string GetMaterialText(int32_t) const override { return text; }
    // The callbacks do nothing. EndAdd is not among them, so a completed add runs the inherited
    // one.
    void StartAdd(Build::HandlingTransaction&, Build::HandlingNode*) override {}
    void CancelAdd(Build::HandlingTransaction&, Build::HandlingNode*) override {}
    void StartRemove(Build::HandlingTransaction&, Build::HandlingNode*) override {}
    void EndRemove(Build::HandlingTransaction&, Build::HandlingNode*) override {}
    void CancelRemove(Build::HandlingTransaction&, Build::HandlingNode*) override {}
    Point GetPosition() const override { return position; }

    const Build::SubTask* subTask;
    Point position;
    std::string text;
};

// The game serializer's references, as positions in the test's tables.
class ReferenceSerializer : public Tarnwick::Serializer, public Build::HandlingReferences {
public:
    // Raw pointers, not owned. An entry's index is what gets written, so the order must match
    // between writing and reading.
    std::vector<Build::IMaterialHandler*> handlers;
    // Found by storage id instead of index, so the order matters only when ids repeat.
    std::vector<Build::IMaterialStorage*> storages;
    // Used for sub-task nodes only; handlers and storages go through their own tables.
    std::vector<Build::HandlingNode*> nodes;
    std::vector<std::shared_ptr<Build::HandlingTask>> tasks;

    void SerializeHandlingNodeRef(Build::HandlingNode*& node) override;
    void SerializeMaterialHandlerRef(Build::IMaterialHandler*& handler) override;
    void SerializeHandlingTaskRef(std::shared_ptr<Build::HandlingTask>& task) override;

private:
    template <typename T>
    void Position(std::vector<T>& table, T& object);
};

// Writes a save stream with the tables of `tables`: version 99 unless told, marks on.
Tarnwick::Fakes::Bytes WriteSave(const ReferenceSerializer& tables,
                                 const std::function<void(Tarnwick::Serializer&)>& body, uint32_t version = 99);
// Reads the bytes back through the same kind of tables.
void ReadSave(const ReferenceSerializer& tables, const Tarnwick::Fakes::Bytes& bytes,
              const std::function<void(Tarnwick::Serializer&)>& body);

} // namespace LogisticsTest
