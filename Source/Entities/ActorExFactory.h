#pragma once
#include <array>
#include <cstddef>
#include <string>
#include "Tools/Error.h"

namespace Tarnwick {
class BaseActor;
class Serializer;
} // namespace Tarnwick

namespace Build {

// Makes every game actor from its type name, by the rows of one table (the
// row is the factory's case), and writes and reads an actor reference of a
// save: model, type and mesh names, then the actor's own section. The actor
// classes hang in the scene, which the model does not link: the scene
// installs the maker that builds the class of a row.
class ActorExFactory {
public:
    enum Row : size_t {
        ActorBuildingRow,
        AnimationRow,
        VehicleRow,
        WorkerRow,
        ActorExRow,
        CraneRow,
        CraneSubRow,
        ToolRow,
        DischargeSpoutRow,
        HoisterRow,
        RowCount
    };
    // The type names in row order.
    static const std::array<const char*, RowCount> TypeNames;

    // Logs "Unable to create Actor of type <name>" as it is made.
    class NotAValidActorName : public Tarnwick::Error {
    public:
        explicit NotAValidActorName(const std::string& typeName);
    };

    // Builds the actor of a row with its model and mesh names, unregistered;
    // null for a row whose class the game does not have.
    class IMaker {
    public:
        virtual ~IMaker() = default;
        virtual Tarnwick::BaseActor* Make(Row row, const std::string& model, const std::string& mesh) = 0;
        // Whether the resources hold the mesh of the model and mesh names.
        virtual bool HasMesh(const std::string& model, const std::string& mesh) const = 0;
    };
    // Null: no row can be made.
    static void Install(IMaker* maker);
    static IMaker* GetMaker();

    // The row of the type name; RowCount when the table lacks it.
    static Row FindRow(const std::string& typeName);
    // The new actor, owned by the caller (by the graphics engine once
    // registered); NotAValidActorName for a name the table or the maker lacks.
    static Tarnwick::BaseActor* Create(const std::string& typeName, const std::string& model, const std::string& mesh,
                                       bool registerActor);
    // The game actor's type name; empty for an actor that is not one.
    static std::string GetTypeName(const Tarnwick::BaseActor& actor);
    static void SaveActor(Tarnwick::BaseActor& actor, Tarnwick::Serializer& serializer);
    // Refuses the stream for an unknown type or a model or mesh name that is
    // not a plain file name.
    static Tarnwick::BaseActor* LoadActor(Tarnwick::Serializer& serializer);
    // Refuses the stream unless the names are empty or plain file names and
    // the resources hold their mesh.
    static void CheckNames(Tarnwick::Serializer& serializer, const std::string& model, const std::string& mesh);
};

} // namespace Build
