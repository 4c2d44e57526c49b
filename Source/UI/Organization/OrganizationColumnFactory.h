#pragma once
#include <cstdint>
#include <memory>
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// Makes the organisation window's columns by kind: those of a new crew,
// and any kind read from a save with its loading constructor.
class OrganizationColumnFactory {
public:
    // The column of a crew's kind named prefix + its kind's part + the crew
    // number; null for a kind not built.
    static std::shared_ptr<IOrganizationColumn> CreateForCrew(OrganizationWindow& window, ColumnKind kind,
                                                              uint8_t crew);
    // Reads the mark, the kind and the column; refuses a kind it cannot make.
    static std::shared_ptr<IOrganizationColumn> Create(OrganizationWindow& window, Tarnwick::Serializer& serializer);
    static void Write(Tarnwick::Serializer& serializer, IOrganizationColumn& column);
};

} // namespace Build
