#pragma once
#include <CEGUI/EventArgs.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

class InfoMessage;

// The window of one info message of an advisor: the advisor's icon, the text,
// the answer choices as radio buttons, the buttons that reach the message's
// block or advisor page, close, previous and next. Its layout is loaded under
// a prefix made unique by a window number shared by all these windows, and
// given back (kept) when the window goes; the advisor's extra window is only
// borrowed. The window reaches its advisor through the in-game interface.
class InfoMessageWindow : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* Layout = "InfoMessageWindow.layout";
    static constexpr const char* TutorialLayout = "InfoMessageWindowTutorial.layout";
    static constexpr const char* ChoiceLayout = "InfoMessageWindow_ChoiceRadioButton.layout";
    static constexpr const char* ExtraLayout = "InfoMessageWindow_closeButton.layout";
    // The advisor icon of each advisor type.
    static const char* const AdvisorIcons[];

    InfoMessageWindow(std::shared_ptr<InfoMessage> message, const std::string& basePrefix,
                      const std::string& extraWindow);
    // For loading: Serialize, then SetMessage.
    InfoMessageWindow();
    ~InfoMessageWindow() override;
    InfoMessageWindow(const InfoMessageWindow&) = delete;
    InfoMessageWindow& operator=(const InfoMessageWindow&) = delete;

    void SetMessage(std::shared_ptr<InfoMessage> message);
    void Show();
    void Hide();
    // Whether the window lies in this window's root.
    bool Contains(const CEGUI::Window* window) const;
    void Fill();
    void FitMainText();
    void UpdatePageButtons();
    // Mark, the prefix and eight widget names, mark; read back, the layout is
    // made again after the whole save was read.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    const std::string& GetPrefix() const { return m_prefix; }
    CEGUI::Window* GetRoot() const;
    CEGUI::Window* GetChild(const std::string& suffix) const;
    const std::vector<CEGUI::Window*>& GetChoiceWindows() const { return m_choices; }
    const std::shared_ptr<InfoMessage>& GetMessage() const { return m_message; }
    // The window numbers in use.
    static const std::set<int>& GetNumbersInUse();
    // A saved prefix without its trailing "--number".
    static std::string BasePrefix(const std::string& prefix);

    bool IsInterestedIn(unsigned id) const override;
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    void CreateLayout(const std::string& basePrefix);
    void ReleaseLayout();
    CEGUI::Window* CreateChoice(size_t index, const std::string& text);
    void OnLoaded();
    bool OnChoiceSelected(const CEGUI::EventArgs& args);
    bool OnReachBuildingSite(const CEGUI::EventArgs& args);
    bool OnReachUI(const CEGUI::EventArgs& args);
    bool OnExtraWindow(const CEGUI::EventArgs& args);
    bool OnClose(const CEGUI::EventArgs& args);
    bool OnPrevious(const CEGUI::EventArgs& args);
    bool OnNext(const CEGUI::EventArgs& args);

    std::shared_ptr<InfoMessage> m_message;
    std::vector<CEGUI::Window*> m_choices;
    std::string m_prefix, m_root, m_mainText, m_choicesPanel, m_advisorIcon, m_reachSite, m_reachUI, m_extra, m_close,
        m_previous, m_next;
    int m_number = -1;
};

} // namespace Build
