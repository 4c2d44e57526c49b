/*
 * Turns a brain's type name into a new brain by searching one fixed table of names and maker
 * functions. Create goes through Make, and Make through FindRow, before the actor is touched, so a
 * name without a usable row throws while the actor is still unchanged. One maker template passes
 * the actor alone; the other also passes the level's logistics.
 */
#include "Entities/BrainFactory.h"
#include "BaseActor.h"
#include "Entities/Brains/BrainAnimation.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Brains/BrainCraneSub.h"
#include "Entities/Brains/BrainCrew.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Brains/BrainWorkingClassHero.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "Entities/Brains/BrainWorkingClassVerticalHandler.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "IBrain.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
template <typename T>
Tarnwick::IBrain* MakeBrain(Tarnwick::BaseActor* actor) {
    return new T(actor);
}

// A material handler's brain joins the level's logistics: none outside a level.
template <typename T>
Tarnwick::IBrain* MakeHandlerBrain(Tarnwick::BaseActor* actor) {
    Logistics* logistics = LogisticsServices::Get().logistics;
    // Checked before the allocation, so a handler asked for outside a level ends in the same
    // exception as an unknown name.
    if (!logistics) throw BrainFactory::NotAValidBrainName(T::TypeName);
    return new T(actor, *logistics);
}
} // namespace

// RowCount must equal the rows given here: a larger count would leave trailing rows with a null
// typeName, which FindRow compares with a std::string.
const std::array<BrainFactory::Row, BrainFactory::RowCount> BrainFactory::Rows = {{
    {"LobotomisedBrain", &MakeBrain<LobotomisedBrain>},
    {"WorkingClassHero", &MakeHandlerBrain<BrainWorkingClassHero>},
    {"WorkingClassVehicle", &MakeHandlerBrain<BrainVehicle>},
    {"WorkingClassTool", &MakeHandlerBrain<BrainWorkingClassTool>},
    {"Animation", &MakeBrain<BrainAnimation>},
    {"Deliver", &MakeHandlerBrain<BrainDeliver>},
    {"Crew", &MakeBrain<BrainCrew>},
    {"Crane", &MakeBrain<BrainCrane>},
    {"CraneSub", &MakeBrain<BrainCraneSub>},
    {"Vehicle", &MakeBrain<BrainTrafficVehicle>},
    {"WorkingVerticalHandler", &MakeHandlerBrain<BrainWorkingClassVerticalHandler>},
}};

BrainFactory::NotAValidBrainName::NotAValidBrainName(const std::string& typeName)
    : Error("Unable to create brain of type " + typeName, __FILE__, __LINE__, TARNWICK_STAMP) {
    Tarnwick::ExceptionLog::GetInstance().LogWarning("Unable to create brain of type " + typeName + "\n",
                                                     "BrainFactory", TARNWICK_STAMP, 10);
}

// The match is exact and case-sensitive; the row returned lives in the static table, so callers
// never free it.
const BrainFactory::Row* BrainFactory::FindRow(const std::string& typeName) {
    for (const Row& row : Rows)
        if (typeName == row.typeName) return &row;
    return nullptr;
}

Tarnwick::IBrain* BrainFactory::Make(const std::string& typeName, Tarnwick::BaseActor* actor) {
    const Row* row = FindRow(typeName);
    if (!row || !row->make) throw NotAValidBrainName(typeName);
    return row->make(actor);
}

Tarnwick::IBrain* BrainFactory::Create(const std::string& typeName, Tarnwick::BaseActor* actor) {
    Tarnwick::IBrain* brain = Make(typeName, actor);
    if (actor) actor->SetBrain(brain);
    // Runs after SetBrain, so activation finds the brain attached; with a null actor it is
    // activated unattached.
    brain->Activate();
    return brain;
}

} // namespace Build
