#pragma once
#include <CEGUI/String.h>
#include <boost/signals2/connection.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CEGUI {
class Window;
}

namespace Build {

// What a running tutorial puts on the interface: the arrows it points at
// widgets, placed beside their targets every frame while any exists, and the
// widget properties it changed, with each widget's first property as it was
// before. Owns the arrow windows (given back to the widget handler) and the
// per-frame connection; Reset undoes it all.
class TutorialArrows {
public:
    static constexpr const char* LayoutFolder = "tutorialLayouts/";
    // Arrow windows are numbered from 0 to 49 while a number is free.
    static constexpr int Numbers = 50;
    struct Arrow {
        CEGUI::Window* window = nullptr;
        // By the arrow window's own alignments: 0 before, 1 centred on, 2 after the target.
        int horizontal = 0;
        int vertical = 0;
        int number = 0;
    };

    TutorialArrows() = default;
    ~TutorialArrows();
    TutorialArrows(const TutorialArrows&) = delete;
    TutorialArrows& operator=(const TutorialArrows&) = delete;

    // An arrow of the layout at the widget; the widget must exist.
    void Show(const std::string& widget, const std::string& layout);
    void Hide(const std::string& widget);
    // The widget must exist; its first changed property is remembered.
    void SetProperty(const std::string& widget, const std::string& property, const std::string& value);
    void Reset();
    // Each target's arrows shown while the target is, beside it.
    void Place();

    const std::vector<Arrow>* FindArrows(const CEGUI::Window* target) const;
    size_t GetTargetCount() const { return m_arrows.size(); }
    bool IsPlacing() const { return m_frame.connected(); }

private:
    int TakeNumber();
    void Release(std::vector<Arrow>& arrows, bool keep);

    std::map<CEGUI::Window*, std::vector<Arrow>> m_arrows;
    std::set<int> m_numbers;
    int m_counter = 0;
    boost::signals2::connection m_frame;
    std::map<CEGUI::Window*, std::pair<CEGUI::String, CEGUI::String>> m_properties;
};

} // namespace Build
