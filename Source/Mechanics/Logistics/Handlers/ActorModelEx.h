#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingCost.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Vector.h"

namespace Build {

class IMaterialHandler;

// The game part of an actor model: what the actor can carry of each handling
// category, how its load is shown and where it hangs, which handling
// functions it performs on which categories (where it stands, with which
// animation and particles), and what its moves cost.
class ActorModelEx {
public:
    using AttributeMap = std::map<std::string, std::string>;
    using Point = Tarnwick::Vector3D<float>;

    enum Function : int32_t { Load, Unload, LoadVehicle, UnloadVehicle, Place, MoveEmpty, MoveLoaded, FunctionCount };
    // The functions' names in the model files, closed by "end".
    static const char* const FunctionNames[];

    struct Animation {
        std::string posture, state, action;
    };
    struct Attachment {
        Animation animation; // the animation it applies to
        std::string attach;  // the actor's attach point or bone
    };
    struct Placement {
        Point positionOffset;
        Point direction;
    };

    struct FillMesh {
        float filledRatio;
        std::string name;
    };
    struct CategoryRecord {
        int32_t capacity = 0; // what the actor carries at once; 0: none of it
        float relieveLimit = 2.0f;
        bool limitIncluded = true;
        std::vector<FillMesh> fillMeshes; // ascending filled ratio
        std::vector<Attachment> attachments;
        Attachment defaultAttachment;
        IMaterialHandler* owner = nullptr; // the handler that holds this copy
    };

    // COST: each of horizontal, upward and downward given sets its cost, an
    // absent one is 1; a vertical cost given is the upward and downward one.
    void ReadCost(AttributeMap& attributes);
    // HANDLED: a fresh record for the category; it becomes the current one.
    // The category is the handling category number of the name.
    void ReadHandled(AttributeMap& attributes, int32_t category);
    // A MESH of the current category, kept in ascending filled ratio.
    void AddFillMesh(float filledRatio, const std::string& name);
    // ATTACHMENT of the current category: with an "action" it applies to that
    // animation, without one it is the category's default attach point.
    void ReadAttachment(AttributeMap& attributes);
    // FUNCTION: the categories (a list of numbers) it accepts, its animation
    // and particles; it becomes the current function. Throws
    // Tarnwick::ConversionError for a name the function table lacks.
    void ReadFunction(AttributeMap& attributes, const std::vector<int32_t>& categories);
    // PLACEMENT of the current function.
    void ReadPlacement(AttributeMap& attributes);

    // std::out_of_range for a category outside 0-5.
    bool FunctionAcceptsCategory(int32_t function, int32_t category) const;
    // The outputs stay as they are when the function has none.
    void GetFunctionAnimation(int32_t function, std::string& posture, std::string& state, std::string& action) const;
    void GetFunctionParticle(int32_t function, std::string& name) const;
    bool HasFunctionParticle(int32_t function) const { return m_functionParticles.count(function) != 0; }
    const std::vector<Placement>& GetPlacements(int32_t function) const { return m_placements.at(size_t(function)); }
    // Where the actor stands and faces to perform the function at the point
    // facing the direction: the first placement whose spot lies in a sector of
    // the path finder (else the first one), turned by the direction; the point
    // and direction themselves without placements.
    void GetPlacement(int32_t function, const Point& point, const Point& direction, Point& outPoint,
                      Point& outDirection) const;
    static bool HasFillMeshFor(const CategoryRecord& record, int32_t quantity);
    // The first fill mesh that holds the quantity (ask HasFillMeshFor first).
    static std::string GetFillMesh(const CategoryRecord& record, int32_t quantity);
    // The attach point of the animation the record's owner plays, else the default one.
    static std::string GetAttachPoint(const CategoryRecord& record);

    const CategoryRecord& GetCategory(int category) const { return m_categories.at(size_t(category)); }
    CategoryRecord& GetCategory(int category) { return m_categories.at(size_t(category)); }
    int32_t GetCapacity(int category) const;
    int32_t GetCurrentCategory() const { return m_currentCategory; }
    int32_t GetCurrentFunction() const { return m_currentFunction; }

    HandlingCost horizontal{1.0f};
    HandlingCost upward{1.0f};
    HandlingCost downward{1.0f};

private:
    std::array<uint8_t, FunctionCount> m_functionCategories{}; // a bit per category
    std::array<std::vector<Placement>, FunctionCount> m_placements;
    std::map<int32_t, Animation> m_functionAnimations;
    std::map<int32_t, std::string> m_functionParticles;
    std::array<CategoryRecord, HandlingCategoryCount> m_categories;
    int32_t m_currentCategory = HandlingCategoryNone;
    int32_t m_currentFunction = -1;
};

} // namespace Build
