#pragma once
#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"
#include "Core/Input/IInputManagerTrace.h"

namespace Build {

class ExcavationArea;

// Input mode 2, where the player traces on the ground floor the rectangles
// to dig for the building's foundations, or gives dug ones back: the trace
// keeps out of a forbidden zone (the cells off the building's ground, grown
// by the digging's margin and depth) and is applied to the excavation on
// release. The excavation's check list shows while the mode runs and its
// confirmation (or the Confirm key) ends the digging's layout. The
// excavation is the building manager's, taken when first needed.
class InputManagerModeScouring : public IInputManagerTrace {
public:
    enum Tool : int32_t { Dig = 0, Fill = 1 };
    // Previewed over the traced cells by tool: component and kind.
    static constexpr LegoComponentType DigMark = 33;
    static constexpr int32_t DigKind = 3;
    static constexpr LegoComponentType FillMark = 7;
    static constexpr int32_t FillKind = 1;
    // What the mode asks of the game around it.
    struct Hooks {
        std::function<void(int16_t)> showFloor;          // the display on that floor
        std::function<void()> quitMode;                  // the Escape path, back to the normal mode
        std::function<void()> hideTraceTools;            // the trace tools window
        std::function<void()> lockFoundation;            // the architect's "foundation" choices
        std::function<void(const std::string&)> setHint; // the cursor hint's text
    };

    explicit InputManagerModeScouring(IInputSurface* surface = nullptr, ILegoPreviewTarget* previews = nullptr);
    ~InputManagerModeScouring() override;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Message 36: the digging type and depth of the excavation, and the tool.
    void SetScouring(const std::string& diggingType, int16_t depth, int32_t tool);
    // Messages 82 (dig) and 88 (fill).
    void SetTool(int32_t tool) { m_tool = tool; }

    void Reset() override;
    void Leave() override;
    void Confirm() override;
    void SetFloor(int16_t floor) override;
    // The trace's block, "InputManagerModeScouring", the tool, from version
    // 45 the forbidden and traced zones, "EndInputManagerModeScouring".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void OnLeftButtonDownIdle() override;
    void OnLeftButtonUpTracing() override;
    bool OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) override;
    void SetState(int32_t state) override;

    int32_t GetTool() const { return m_tool; }
    const RectZone& GetForbiddenZone() const { return m_forbiddenZone; }
    const RectZone& GetTracedZone() const { return m_tracedZone; }
    const std::string& GetHintText() const { return m_hintText; }

private:
    void TakeExcavation();
    void Paint(const Rectangle& rect);
    void SetHint(const std::string& text);

    Hooks m_hooks;
    std::shared_ptr<ExcavationArea> m_excavation;
    boost::signals2::connection m_confirmConnection;
    int32_t m_tool = Dig;
    RectZone m_forbiddenZone;
    RectZone m_tracedZone;
    std::string m_hintText;
};

} // namespace Build
