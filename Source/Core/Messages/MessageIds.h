#pragma once

namespace Build {

// The game's message vocabulary: id, payload class, what it signals. Every
// receiver filters by these ids, so an id means the same thing in every
// subsystem. Ids 10, 14, 25, 27, 30, 32, 33, 66, 90, 91, 107 and 121 are not used.
enum MessageId : unsigned {
    MSG_ACTOR_REMOVED = 0,      // ActorMessage; an actor leaves the world (its sounds stopped first)
    MSG_LEVEL_STARTED = 1,      // none; a new level runs
    MSG_SAVEGAME_LOADED = 2,    // none; a level runs from a loaded save
    MSG_GAME_SPEED_CHANGED = 3, // none; the game speed changed
    MSG_HIRE_WORKER =
        4, // WorkerMessage; request: hire the named worker; the receiver writes the new worker into the message
    MSG_DISMISS_WORKER = 5,      // WorkerMessage; request: dismiss the named worker
    MSG_WORKER_ARRIVED = 6,      // WorkerMessage; a worker actor subscribed to the Messenger
    MSG_WORKER_LEFT = 7,         // WorkerMessage; a worker actor unsubscribed
    MSG_WORKER_INFO_8 = 8,       // not fixed; received only
    MSG_WORKER_UPDATED = 9,      // WorkerMessage; a worker's state changed
    MSG_WORKER_SELECTED = 11,    // WorkerMessage; a worker of the selected crew
    MSG_WORKER_DESELECTED = 12,  // WorkerMessage; a worker of the deselected crew
    MSG_DRIVER_BOARDING = 13,    // ActorMessage; a worker is to drive its vehicle
    MSG_WORKER_LEVEL_UP = 15,    // WorkerMessage; a worker's rank stepped up
    MSG_QUERY_VEHICLE_LIST = 16, // VehicleMessage; query: the vehicle park writes its vehicle list into the message
    MSG_QUERY_VEHICLE_PARK = 17, // VehicleMessage; query answered by the vehicle park with a pointer
    MSG_RENT_VEHICLE = 18,   // VehicleMessage; request: rent the named model at the given position; the vehicle and its
                             // id are written back
    MSG_RETURN_VEHICLE = 19, // VehicleMessage; request: give a rented vehicle back; followed by 123
    MSG_REMOVE_VEHICLE = 20, // VehicleMessage; request: remove a vehicle; followed by 21
    MSG_VEHICLE_REMOVED = 21,            // VehicleMessage; a vehicle was removed
    MSG_VEHICLE_SELECTED = 22,           // VehicleMessage; a vehicle of the selected crew
    MSG_VEHICLE_DESELECTED = 23,         // VehicleMessage; a vehicle of the deselected crew
    MSG_QUERY_VEHICLE = 24,              // VehicleMessage; query answered with a vehicle or null
    MSG_VEHICLE_SEQUENCE_EVENT = 26,     // VehicleMessage; a vehicle's sequence element of kind 18 ran
    MSG_VEHICLE_PARK_28 = 28,            // not fixed; received only
    MSG_MODE_MOVE_CRANE = 29,            // CraneMoveMessage; move a crane actor (forwarded to GameEngine::OnMoveCrane)
    MSG_ASK_CRANE = 31,                  // VehicleMessage; query a vehicle sends; a crane brain answers in the message
    MSG_WORK_STEP_DONE = 34,             // WorkerValueMessage; a worker's sequence event (value 9: his work step ended)
    MSG_MODE_CANCELLED = 35,             // EmptyMessage; Escape cancelled the input mode
    MSG_MODE_SCOURING = 36,              // TextValueMessage; enter the scouring mode
    MSG_MODE_SECTOR = 37,                // PointerMessage (sector type or null); enter the sector mode
    MSG_MODE_ZONE = 38,                  // PointerMessage (zone kind); enter the special-zone mode
    MSG_MODE_PLACE_FACILITY = 39,        // IntPairMessage; enter facility placement
    MSG_MODE_PLACE_CRANE = 40,           // MessageTextPair (model, name, int); enter crane placement
    MSG_VEHICLE_PARK_41 = 41,            // VehicleMessage (crane, blockX, blockZ); swap two crane jobs, answer in firstFlag
    MSG_DELIVER_TO_FLOOR = 42,           // VehicleMessage (crane); query: the crane's job queue in first
    MSG_CRANE_43 = 43,                   // MessageTextEvent; posted by the crane brain; no receiver
    MSG_CRANESUB_44 = 44,                // ActorMessage; posted by the concrete-spreading crane; no receiver
    MSG_ORGANIZATION_WINDOW_CLOSED = 45, // none; the organisation window was hidden
    MSG_SAVEGAME_SAVING = 46,            // none; a save is about to be written
    MSG_SAVEGAME_LOADING = 47,           // none; a save is about to be loaded
    MSG_GENERATE_SECTOR_JOBS = 48,       // SectorJobMessage; generate the jobs of a sector
    MSG_GENERATE_EXCAVATION_JOBS = 49,   // ExcavationJobMessage; generate the excavation jobs
    MSG_REGENERATE_SECTOR_JOBS = 50,     // SectorJobMessage; regenerate jobs per sector rule
    MSG_TASK_STATE_CHANGED = 51,         // TaskMessage; a task's state changed
    MSG_TASK_FINISHED = 52,              // TaskMessage, deferred; a task reached its final state
    MSG_CONSTRUCTION_STAGE_CHANGED = 53, // one 4-byte stage value; the construction stage changed
    MSG_DISPATCH_REQUEST = 54,           // BlockMessage; ask the task master to dispatch
    MSG_RESOURCE_AVAILABLE = 55,         // BlockMessage; a worker, crew, vehicle or material became free
    MSG_CREW_SELECTED = 56,              // CrewMessage; a crew was selected (the engine also leaves the sector mode)
    MSG_CREW_DESELECTED = 57,            // CrewMessage; the selected crew was deselected
    MSG_CREW_CREATED = 58,               // CrewMessage; a crew was created
    MSG_CREW_DELETING = 59,              // CrewMessage; a crew is being destroyed
    MSG_CREW_DELETED = 60,               // CrewMessage; a crew was destroyed
    MSG_CREW_MOVED = 61,                 // CrewMessage; a crew is placed or moved
    MSG_CREW_SLOT_CHANGED = 62,          // CrewMessage; a crew slot of an item panel changed
    MSG_CREW_MEMBER_ADDED = 63,          // CrewMessage; a member joined a crew
    MSG_CREW_MEMBER_REMOVED = 64,        // CrewMessage; a member left a crew
    MSG_VEHICLE_CREW_CHANGED = 65,       // CrewMessage; a vehicle's crew changed; no receiver
    MSG_CREW_BONUS_ASSIGNED = 67,        // CrewMessage; a bonus was given to a crew
    MSG_CREW_BONUS_WITHDRAWN = 68,       // CrewMessage; a bonus was taken from a crew
    MSG_CREW_CHIEF_CHANGED = 69,         // CrewMessage; a crew has a new chief
    MSG_RALLY_WALK_DONE = 70,            // ActorMessage; a walk to the rally point (or a tool fetched on the way) ended
    MSG_BUILDING_SITE_71 = 71,           // not fixed; received only
    MSG_BUILDING_SITE_72 = 72,           // not fixed; received only
    MSG_BUILDING_SITE_73 = 73,           // not fixed; received only
    MSG_MATERIAL_ORDERED = 74,           // MaterialMessage; material was ordered or bought
    MSG_MATERIAL_ORDER_CHANGED = 75,     // MaterialMessage; a material order changed
    MSG_MATERIAL_REQUEST = 76,           // MaterialMessage; a material need or command for logistics
    MSG_STORAGE_CHANGED = 77,            // MaterialMessage; a storage's contents changed
    MSG_HANDLING_STARTED = 78,           // MaterialMessage; a material handling started
    MSG_HANDLING_FINISHED = 79,          // MaterialMessage; a material handling finished
    MSG_MATERIAL_AVAILABLE = 80,         // MaterialMessage (node in `first`); a handling node was unregistered
    MSG_TIME_CHANGED = 81,               // TimeMessage; a game hour passed (the current game time)
    MSG_TRACE_TOOL_0 = 82,               // none; select trace tool 0
    MSG_TRACE_TOOL_1 = 83,               // none; select trace tool 1
    MSG_TRACE_TOOL_2 = 84,               // none; select trace tool 2
    MSG_TRACE_TOOL_3 = 85,               // none; select trace tool 3
    MSG_TRACE_TOOL_4 = 86,               // none; select trace tool 4
    MSG_TRACE_TOOL_5 = 87,               // none; select trace tool 5
    MSG_TRACE_TOOL_6 = 88,               // none; select trace tool 6
    MSG_TRACE_TOOL_7 = 89,               // none; select trace tool 7
    MSG_TRACE_TOOL_8 = 90,               // none; the trace tools' undo
    MSG_TRACE_TOOL_9 = 91,               // none; the trace tools' confirm
    MSG_SECTOR_CHANGED = 92,             // PointerMessage (sector); a sector was edited
    MSG_SECTOR_INFO_CHANGED = 93,        // PointerMessage (sector info); a sector definition's values changed
    MSG_BUILDING_SITE_CHANGED = 94,      // none; the site's values were recomputed
    MSG_CREW_ORDER_GIVEN = 95,           // FlagsMessage (crew, kind, value, argument); the player gave a crew an order
    MSG_COLLECT_EXPENSES = 96,           // ExpenseMessage; cost sources add their costs to the tables
    MSG_PROJECT_97 = 97,                 // not fixed; received only
    MSG_PAY_RECURRING = 98,              // PaymentMessage (prorated); recurring payment; handled when paid
    MSG_PAY_ONCE = 99,                   // PaymentMessage; one-off payment; handled when paid
    MSG_WEEK_ENDED = 100,                // ExpenseMessage; every fifth day, with the week's tables
    MSG_INFO_MESSAGE_ANSWERED = 101,     // InfoMessageEvent; an info message with choices was hidden; no receiver
    MSG_OPEN_INFO_MESSAGE = 102,         // InfoMessageEvent; open an info message window
    MSG_INFO_MESSAGE_103 = 103,          // not fixed; received only
    MSG_ORGANIZATION_ITEM = 104,         // a text; an item panel changed its display mode
    MSG_MODEL_LOCKED =
        105, // ObjectMessage; a catalogue model was locked and is no longer available (the interface removes it)
    MSG_MODEL_UNLOCKED =
        106, // ObjectMessage; a catalogue model was unlocked and has become available (the interface adds it)
    MSG_ADVISOR_HIRED = 108,        // ObjectMessage; an advisor was hired
    MSG_ADVISOR_DISMISSED = 109,    // ObjectMessage; an advisor was dismissed
    MSG_CHOICE_CHANGED = 110,       // one pointer; an architect choice changed
    MSG_CHOICE_SET_CHANGED = 111,   // one pointer; an architect choice set changed
    MSG_FLOORS_CHANGED = 112,       // none; the building's floors changed
    MSG_FLOOR_VALUE_CHANGED = 113,  // none; a per-floor value changed; no receiver
    MSG_WEATHER_CHANGED = 114,      // IntPairMessage (weather kind, 0), deferred; the weather changed
    MSG_MODE_PLACE_ITEM = 115,      // IntShortMessage; enter item placement
    MSG_MODE_LANDSCAPING = 116,     // ObjectMessage (landscaping type or null, flag); enter landscaping zone tracing
    MSG_ADVISOR_AVAILABLE = 117,    // ObjectMessage; an advisor became available
    MSG_WORKER_MORAL_CHANGED = 118, // CrewMessage; a worker's morale changed
    MSG_ADVISOR_HIGHLIGHT_ON =
        119, // ParameterMessage (advisor type, criteria); highlight matching items for an advisor
    MSG_ADVISOR_HIGHLIGHT_OFF = 120,    // ParameterMessage; end that highlight
    MSG_DELIVERY_VEHICLE_ARRIVED = 122, // VehicleMessage; a delivery vehicle arrived
    MSG_VEHICLE_RETURNED = 123,         // VehicleMessage; a rented vehicle was given back
    MSG_NEED_CREATED = 124,             // WorldPointMessage; a need icon took the cell of the point
    MSG_NEED_VIEW_CLOSED = 125,         // WorldPointMessage; a need icon left the cell of the point
    MSG_DECORATION_CHANGED = 126,       // none; decorations changed
    MSG_NEED_CHANGED = 127, // NeedChangedMessage (delta, floor); workers or vehicles set off for a floor or reached it
    MSG_CREW_MEETING_STARTED = 128, // FlagsMessage (crew, 2, meeting type); a crew's meeting effect started
    MSG_CREW_MEETING_ENDED = 129,   // FlagsMessage (crew, 2, meeting type); a crew's meeting effect ended
    MSG_TUTORIAL_TEXT_DONE = 130, // BlockMessage (first value the tutorial text number); a tutorial text was satisfied
};

} // namespace Build
