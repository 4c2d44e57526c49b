#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Build {

class AttachedWidget;

// The widgets pinned to the site that the interface shows: each refresh
// places them over their points and shows those the mode and the displayed
// floor call for, when the help setting shows them at all.
class AttachedWidgets {
public:
    static constexpr const char* ShowSettingKey = "/SETTINGS/GAMEPLAY/HELP/SHOWARROW";
    // Whether a widget of the type is shown in the current mode.
    using TypeTest = std::function<bool(int32_t)>;

    explicit AttachedWidgets(TypeTest shownType) : m_shownType(std::move(shownType)) {}

    void Register(AttachedWidget& widget);
    void Unregister(AttachedWidget& widget);
    void Refresh(int16_t displayedFloor);
    const std::vector<AttachedWidget*>& Get() const { return m_widgets; }

private:
    TypeTest m_shownType;
    std::vector<AttachedWidget*> m_widgets;
};

} // namespace Build
