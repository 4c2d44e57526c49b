#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingCost.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Vector.h"

namespace Build {

class IMaterialHandler;

// The game part of an actor model: what the actor can carry of each handling
// category, how its load is shown, which handling functions it performs on
// which categories and where it stands for them, and what its moves cost.
class ActorModelEx {
public:
    using AttributeMap = std::map<std::string, std::string>;
    using Point = Tarnwick::Vector3D<float>;

    // The handling functions, in the order of their names in the model files.
    enum Function { Load, Unload, LoadVehicle, UnloadVehicle, Place, MoveEmpty, MoveLoaded, FunctionCount };
    struct Attachment {
        std::string posture, state, action; // the animation it applies to
        std::string attach;                 // the actor's attach point or bone
    };
    struct Placement {
        Point positionOffset, direction;
    };
    struct Animation {
        std::string posture, state, action;
    };

    struct FillMesh {
        float filledRatio;
        std::string name;
    };
    struct CategoryRecord {
        int32_t capacity = 0; // what the actor carries at once; 0: none of it
        float relieveLimit = 2.0f;
        bool limitIncluded = true;
        std::vector<FillMesh> fillMeshes;    // ascending filled ratio
        std::vector<Attachment> attachments; // chosen by the actor's animation
        Attachment defaultAttachment;        // when no animation matches
        IMaterialHandler* owner = nullptr;   // the handler that holds this copy
    };

    // COST: each of horizontal, upward and downward given sets its cost; an
    // absent vertical takes the upward value.
    void ReadCost(AttributeMap& attributes);
    // HANDLED: a fresh record for the category; it becomes the current one.
    // The category is the handling category number of the name.
    void ReadHandled(AttributeMap& attributes, int32_t category);
    // A MESH of the current category, kept in ascending filled ratio.
    void AddFillMesh(float filledRatio, const std::string& name);

    const CategoryRecord& GetCategory(int category) const { return m_categories.at(size_t(category)); }
    CategoryRecord& GetCategory(int category) { return m_categories.at(size_t(category)); }
    // ATTACHMENT: an attach point of the current category, for the animation
    // its "action" names (three names), else the category's default one.
    void ReadAttachment(AttributeMap& attributes);
    // FUNCTION: the function of the name accepts the categories of its
    // "category" list (names split at "|"), with its animation and particle;
    // it becomes the current function. An unknown function or category name
    // throws Toolbox::ConversionError.
    void ReadFunction(AttributeMap& attributes);
    // PLACEMENT: a placement of the current function.
    void ReadPlacement(AttributeMap& attributes);

    int32_t GetCapacity(int category) const;
    int32_t GetCurrentCategory() const { return m_currentCategory; }
    int32_t GetCurrentFunction() const { return m_currentFunction; }
    // std::out_of_range for a category past the table.
    bool FunctionAcceptsCategory(int function, int category) const;
    const std::vector<Placement>& GetPlacements(int function) const { return m_placements.at(size_t(function)); }
    bool GetFunctionAnimation(int function, Animation& animation) const;
    bool HasFunctionParticle(int function) const { return m_functionParticles.count(function) != 0; }
    // Where the actor stands to perform the function at the point facing the
    // direction: the first placement, turned with the direction, whose point
    // lies on the path finder's ground (`walkable`), else the first one; the
    // point and direction themselves when the function has none.
    void GetPlacement(int function, const Point& point, const Point& direction, Point& placed, Point& facing,
                      const std::function<bool(const Point&)>& walkable) const;

    HandlingCost horizontal{1.0f};
    HandlingCost upward{1.0f};
    HandlingCost downward{1.0f};
    HandlingCost vertical{1.0f};

private:
    std::array<CategoryRecord, HandlingCategoryCount> m_categories;
    std::array<std::array<bool, HandlingCategoryCount>, FunctionCount> m_functionCategories{};
    std::array<std::vector<Placement>, FunctionCount> m_placements;
    std::map<int, Animation> m_functionAnimations;
    std::map<int, std::string> m_functionParticles;
    int32_t m_currentCategory = HandlingCategoryNone;
    int32_t m_currentFunction = -1;
};

} // namespace Build
