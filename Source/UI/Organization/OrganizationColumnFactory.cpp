/*
 * Makes organisation columns in two ways: new ones for a given crew, and restored ones from saved
 * data. Write stores the kind ahead of the column's own data, and Create reads that kind to pick
 * the class before the column reads the rest. Marks, kind and data must therefore keep the same
 * order in both. Crew columns are built from a name and number, restored ones from the window
 * alone, with Serialize supplying their state.
 */
#include "UI/Organization/OrganizationColumnFactory.h"
#include "Serializer.h"
#include "UI/Organization/OrganizationColumnAdvisor.h"
#include "UI/Organization/OrganizationColumnAdvisorCatalog.h"
#include "UI/Organization/OrganizationColumnBonus.h"
#include "UI/Organization/OrganizationColumnBonusCatalog.h"
#include "UI/Organization/OrganizationColumnCV.h"
#include "UI/Organization/OrganizationColumnCareer.h"
#include "UI/Organization/OrganizationColumnCrew.h"
#include "UI/Organization/OrganizationColumnCrewCreation.h"
#include "UI/Organization/OrganizationColumnOrder.h"
#include "UI/Organization/OrganizationColumnVehicle.h"
#include "UI/Organization/OrganizationColumnVehicleCatalog.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

std::shared_ptr<IOrganizationColumn> OrganizationColumnFactory::CreateForCrew(OrganizationWindow& window,
                                                                              ColumnKind kind, uint8_t crew) {
    // The uint8_t is promoted to int here, so crew 3 gives "3" and a crew column name ending in
    // "_CrewColumn_3".
    const std::string number = std::to_string(crew);
    switch (kind) {
    case ColumnKind::Crew:
        return std::make_shared<OrganizationColumnCrew>(window, window.GetPrefix() + "_CrewColumn_" + number, crew);
    case ColumnKind::Vehicle:
        return std::make_shared<OrganizationColumnVehicle>(window, window.GetPrefix() + "_VehicleColumn_" + number,
                                                           crew);
    case ColumnKind::Bonus:
        return std::make_shared<OrganizationColumnBonus>(window, window.GetPrefix() + "_BonusColumn_" + number, crew);
    case ColumnKind::Order:
        return std::make_shared<OrganizationColumnOrder>(window, window.GetPrefix() + "_OrderColumn_" + number, crew);
    // Kinds that do not belong to a single crew, such as Career or CV, yield null, which the
    // caller has to expect.
    default: return nullptr;
    }
}

std::shared_ptr<IOrganizationColumn> OrganizationColumnFactory::Create(OrganizationWindow& window,
                                                                       Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnFactory");
    int32_t kind = -1;
    s.SerializeInt(kind);
    std::shared_ptr<IOrganizationColumn> column;
    // The saved number is the enum value itself, so renumbering ColumnKind would make existing
    // data select another class. A new kind needs a case here, while Write needs no change because
    // it asks the column.
    switch (ColumnKind(kind)) {
    case ColumnKind::Career: column = std::make_shared<OrganizationColumnCareer>(window); break;
    case ColumnKind::Crew: column = std::make_shared<OrganizationColumnCrew>(window); break;
    case ColumnKind::CrewCreation: column = std::make_shared<OrganizationColumnCrewCreation>(window); break;
    case ColumnKind::CV: column = std::make_shared<OrganizationColumnCV>(window); break;
    case ColumnKind::Advisor: column = std::make_shared<OrganizationColumnAdvisor>(window); break;
    case ColumnKind::AdvisorCatalog: column = std::make_shared<OrganizationColumnAdvisorCatalog>(window); break;
    case ColumnKind::Vehicle: column = std::make_shared<OrganizationColumnVehicle>(window); break;
    case ColumnKind::VehicleCatalog: column = std::make_shared<OrganizationColumnVehicleCatalog>(window); break;
    case ColumnKind::Bonus: column = std::make_shared<OrganizationColumnBonus>(window); break;
    case ColumnKind::BonusCatalog: column = std::make_shared<OrganizationColumnBonusCatalog>(window); break;
    case ColumnKind::Order: column = std::make_shared<OrganizationColumnOrder>(window); break;
    default: s.Refuse("An organisation column of unknown kind " + std::to_string(kind));
    }
    // The virtual call comes after construction, so it reaches the Serialize of the class chosen
    // above.
    column->Serialize(s);
    s.Mark("OrganizationColumnFactoryEnd");
    return column;
}

void OrganizationColumnFactory::Write(Tarnwick::Serializer& s, IOrganizationColumn& column) {
    s.Mark("OrganizationColumnFactory");
    // SerializeInt works on a variable it can also fill when reading, hence the local copy of the
    // kind.
    int32_t kind = int32_t(column.GetColumnKind());
    s.SerializeInt(kind);
    column.Serialize(s);
    s.Mark("OrganizationColumnFactoryEnd");
}

} // namespace Build
