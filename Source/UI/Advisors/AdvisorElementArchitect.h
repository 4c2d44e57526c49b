#pragma once
#include <CEGUI/Event.h>
#include <map>
#include <string>
#include <vector>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

// Shares its name with the advisor type's enumerator: named as "class AdvisorArchitect".
class AdvisorArchitect;
class ChoiceSet;
class Option;

// An element of the architect advisor: the foundation, the building's
// structure, its exterior, or a generic entry; one bound to a choice set
// shows a row of drop-downs per option of the set when selected, a type and
// a material drop-down per sheathing option, and the advisor's showcase of
// what the choices give, turned by the details' slider; the player's choice
// there changes the set. It owns its sheathing rows' windows (given back to
// the widget handler, kept, when it goes).
class AdvisorElementArchitect : public AdvisorElement {
public:
    // The kinds of the saved collection.
    enum Kind : int32_t { Generic = 0, Foundation = 1, Exterior = 2, Sector = 3, BuildingConstruction = 4, KindCount };
    static constexpr const char* BuildChoiceLayout = "architectLayouts/buildChoiceDetails";
    static constexpr const char* StructureLayout = "architectLayouts/structureDetails";
    static constexpr const char* ShowcaseImage = "_3DshowCaseImage";
    static constexpr const char* ShowcaseSlider = "_3DshowCaseSlider";
    static constexpr const char* TraceButton = "_traceButton";
    // Material thumbnails: their imageset prefix and size.
    static constexpr const char* SheathingImagesetPrefix = "Sheathing_";
    static constexpr float ThumbnailSize = 64.0f;

    // One mesh of the showcase: at (0, y, 0), with the material when one is named.
    struct ShowcasePiece {
        std::string mesh;
        float y = 0.0f;
        std::string material;
        bool operator==(const ShowcasePiece& other) const {
            return mesh == other.mesh && y == other.y && material == other.material;
        }
    };
    // What the foundation's choices give level by level, deepest last.
    struct ExcavationChoices {
        std::string type;        // "talus" or "vertical"
        std::string pullDown;    // "wells" or "nothing"
        std::string linkage;     // "piles" or "slab"
        int depth = 0;           // levels dug
        int maxDepth = 7;        // levels shown
        int hardRock = 0;        // the first level of hard rock
        int groundWater = 0;     // the first level in the ground water
    };

    // The layout of the kind (the generic one's is the build-choice layout).
    AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                            class AdvisorArchitect* advisor);
    AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                            const std::string& detailsLayout, class AdvisorArchitect* advisor);
    ~AdvisorElementArchitect() override;
    AdvisorElementArchitect& operator=(const AdvisorElementArchitect&) = delete;

    Kind GetKind() const { return m_kind; }
    // Empty: no choice set.
    const std::string& GetChoiceSetName() const { return m_choiceSet; }
    // The sheathing rows of the old set go, those of the new one are made.
    void SetChoiceSetName(const std::string& name);
    // Null without a choice set, or when the architect has none of its name.
    ChoiceSet* GetChoiceSet() const;
    bool KeepsShowcase() const override { return m_keepsShowcase; }
    void SetKeepsShowcase(bool keeps) { m_keepsShowcase = keeps; }
    float GetSliderValue() const { return m_sliderValue; }
    // The building's structure was opened once: the site reached its milestone 1 then.
    bool IsMilestoneReached() const { return m_milestoneReached; }

    // The rows of the set's options in the advisor's build-choices layout:
    // a drop-down per build choice, the sheathing rows for the sheathings.
    virtual void BuildChoiceRows();
    // After the player's choice in a row: the outline of a foundation traced
    // but not yet confirmed goes, to be traced again with the new choices.
    virtual void OnChoiceChanged();
    // The foundation folds the window to be traced until its choices are locked.
    bool IsRetractable() const override;
    // The foundation is traced when the window folds while it is selected.
    void OnRetractChanged(bool retracted, int notify) override;
    // The foundation's button: the scouring mode with its choices; the window folds.
    bool StartFoundationTrace(const CEGUI::EventArgs& args);
    // The showcase of the choices made; nothing where no showcase can be made.
    void FillShowcase();
    virtual std::vector<ShowcasePiece> GetShowcasePieces() const;
    virtual std::string GetShowcaseCamera() const;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void OnDeselected() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The pieces of the standard showcase: one mesh per option named after
    // the prefix, the option and its current value.
    static std::vector<ShowcasePiece> OptionPieces(const ChoiceSet& set, const std::string& prefix);
    static std::vector<ShowcasePiece> ExcavationPieces(const ExcavationChoices& choices);

    // ---- sheathing rows
    // Every window of the rows, titles and containers, in creation order.
    const std::vector<CEGUI::Window*>& GetSheathingWidgets() const { return m_sheathingWidgets; }
    // The option of a row's title, container or drop-down; -1 for another window.
    int32_t GetSheathingOption(const CEGUI::Window* window) const;
    // The material drop-down's items: one per material of the sheathing type, with its thumbnail.
    void FillMaterials(CEGUI::Window* dropDown, const std::string& sheathingType, const std::string& selected);

protected:
    // A copy of the element's kind, advisor and showcase, without a choice set or rows.
    AdvisorElementArchitect(const AdvisorElementArchitect& other);
    class AdvisorArchitect& GetArchitectAdvisor() const { return *m_architectAdvisor; }
    // Base selection, the rows, then the showcase with its image and slider.
    bool ShowDetails(const CEGUI::EventArgs& args);
    // The finishing material the set records for the sheathing kind; empty for none.
    std::string GetFinishingMaterial(int32_t sheathingKind) const;

private:
    void BuildSheathingRows();
    void AddSheathingRow(const ChoiceSet& set, const Option& option);
    void ShowSheathingRow(int32_t option, bool locked);
    void DestroySheathingRows();
    bool OnSheathingTypeChanged(const CEGUI::EventArgs& args);
    bool OnMaterialChanged(const CEGUI::EventArgs& args);
    bool OnShowcaseSliderMoved(const CEGUI::EventArgs& args);
    bool FitShowcaseImage(const CEGUI::EventArgs& args);
    void SetShowcaseCamera(const std::string& name);
    void TraceFoundation();

    class AdvisorArchitect* m_architectAdvisor;
    Kind m_kind;
    std::string m_choiceSet;
    bool m_keepsShowcase = false;
    float m_sliderValue = 0.0f;
    bool m_milestoneReached = false; // the building construction's
    std::vector<CEGUI::Window*> m_sheathingWidgets;
    std::map<const CEGUI::Window*, int32_t> m_sheathingOption;
    std::vector<CEGUI::Event::Connection> m_sheathingConnections;
};

} // namespace Build
