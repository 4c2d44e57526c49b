#pragma once
#include <array>
#include <cstddef>
#include <string>
#include "Tools/Error.h"

namespace Tarnwick {
class BaseActor;
class IBrain;
} // namespace Tarnwick

namespace Build {

// Makes the brain of an actor from the brain's type name, by the rows of one
// table, attaches it to the actor and activates it. Rows whose brain is not
// built yet make nothing.
class BrainFactory {
public:
    using Maker = Tarnwick::IBrain* (*)(Tarnwick::BaseActor* actor);
    struct Row {
        const char* typeName;
        Maker make; // null: not built yet
    };
    static constexpr size_t RowCount = 11;
    // The table in row order.
    static const std::array<Row, RowCount> Rows;

    // Logs "Unable to create brain of type <name>" as it is made.
    class NotAValidBrainName : public Tarnwick::Error {
    public:
        explicit NotAValidBrainName(const std::string& typeName);
    };

    static const Row* FindRow(const std::string& typeName);
    // The brain, the actor's from then on (its previous brain goes);
    // NotAValidBrainName for a name the table lacks or cannot make, and the
    // actor keeps the brain it had.
    static Tarnwick::IBrain* Create(const std::string& typeName, Tarnwick::BaseActor* actor);
    // The brain alone, neither attached nor activated (for a save that reads it first).
    static Tarnwick::IBrain* Make(const std::string& typeName, Tarnwick::BaseActor* actor);
};

} // namespace Build
