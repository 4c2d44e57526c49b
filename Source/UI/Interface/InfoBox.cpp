/*
 * Shows a modal box with a text and one or two buttons, and reports the answer through yesSignal
 * or noSignal. The constructor builds the whole window and opens it at once; a left click on a
 * button leads through OnYes or OnNo to Answer, which raises the signal, hides the box and queues
 * it. The queue is emptied at the start of a later frame, because a box cannot be deleted while
 * its own button's event is still running. An answered box therefore belongs to the queue: it must
 * have been made with new, and nobody else may delete it.
 */
#include "UI/Interface/InfoBox.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <cstdio>
#include <vector>
#include "ButtonEx.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "StaticImage.h"
#include "StaticLayout.h"
#include "TLMetrics.h"
#include "TextItemEx.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace TL = CEGUI::TLMetrics;

// Counts the boxes that exist, not those on screen: an answered box is included until its
// destructor runs.
int InfoBox::s_open = 0;

namespace {
// Boxes are numbered for the program's whole run.
int g_counter = 0;

// Boxes hidden after their answer and waiting for DeleteAnswered.
std::vector<InfoBox*>& Answered() {
    static std::vector<InfoBox*> boxes;
    return boxes;
}

void EnsureFont() {
    // The font manager is shared, so the font is loaded by the first box that finds it undefined
    // and reused by the later ones.
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    if (!fonts.isDefined(InfoBox::FontName)) fonts.createFromFile(std::string(InfoBox::FontName) + ".font");
}

CEGUI::Window* RootWindow() {
    std::shared_ptr<GameUI> ui = GameEngine::GetInstance().GetGameUI();
    // Without a game interface, the box hangs on the default context's root, which may be null.
    if (ui) return ui->GetRootWindow();
    return CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
}
} // namespace

InfoBox::InfoBox(int kind, const CEGUI::String& title, const CEGUI::String& text)
    : m_kind(kind), m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()) {
    char suffix[32];
    // Widget names must not clash while several boxes exist, so each box adds its own number to
    // all of them: the first window is "InfoBoxWindow_0_occurence".
    std::snprintf(suffix, sizeof suffix, "_%d_occurence", g_counter++);
    m_suffix = suffix;
    ++s_open;
    // The deletions wait for the frame after the answer.
    static boost::signals2::scoped_connection deletions =
        Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect(
            [](const Ogre::FrameEvent&) { DeleteAnswered(); });
    EnsureFont();

    auto* frame =
        static_cast<CEGUI::FrameWindow*>(m_widgets->CreateWidget("TambleLook/FrameWindow", "InfoBoxWindow" + m_suffix));
    m_frame = frame;
    if (CEGUI::Titlebar* bar = frame->getTitlebar()) bar->setFont(FontName);
    frame->setText(title);
    frame->setPosition(TL::RelativePoint(0.25f, 0.35f));
    frame->setSize(TL::RelativeSize(0.5f, 0.4f));
    frame->setCloseButtonEnabled(false);
    frame->setSizingEnabled(false);
    frame->setAlwaysOnTop(true);

    auto* container = static_cast<CEGUI::StaticLayout*>(
        m_widgets->CreateWidget("TambleLook/StaticLayout", "InfoBoxWindow_container" + m_suffix));
    m_container = container;
    container->SetLayout(CEGUI::StaticLayout::BorderLayout);
    container->setSize(TL::RelativeSize(1, 1));
    frame->addChild(container);

    auto* textItem =
        static_cast<CEGUI::TextItemEx*>(m_widgets->CreateWidget("TambleLook/TextItemEx", "IBW_Text" + m_suffix));
    m_text = textItem;
    textItem->setFont(FontName);
    textItem->setText(text);
    textItem->setTextFormatting(CEGUI::TLTextFormatting::WordWrapLeftAligned);
    textItem->setVerticalAlignment(CEGUI::TextItemEx::Middle);
    container->addChildWindowInBorder(textItem, CEGUI::StaticLayout::CenterBorder);

    auto* image =
        static_cast<CEGUI::StaticImage*>(m_widgets->CreateWidget("TambleLook/StaticImage", "IBW_Image" + m_suffix));
    m_image = image;
    image->setSize(TL::AbsoluteSize(40, 0));
    image->setFormatting(CEGUI::HF_CENTRE_ALIGNED, CEGUI::VF_CENTRE_ALIGNED);
    image->setFrameEnabled(false);
    image->setBackgroundEnabled(false);
    container->addChildWindowInBorder(image, CEGUI::StaticLayout::WestBorder);

    m_buttons = m_widgets->CreateWidget("DefaultWindow", "IBW_Button_Container" + m_suffix);
    m_buttons->setSize(TL::AbsoluteSize(0, 40));
    container->addChildWindowInBorder(m_buttons, CEGUI::StaticLayout::SouthBorder);

    if (CEGUI::Window* root = RootWindow()) root->addChild(frame);
    // Follows the attachment to the root, so the frame is already part of the window tree when it
    // takes the input.
    frame->setModalState(true);

    // Both buttons are aligned to the right edge, so their x positions are offsets from there: 0
    // is the edge and -40 lies to its left. With a width of 33, that leaves 7 between the two.
    auto makeButton = [&](const char* name, const char* look, bool (InfoBox::*handler)(const CEGUI::EventArgs&)) {
        auto* button = static_cast<CEGUI::ButtonEx*>(m_widgets->CreateWidget("TambleLook/ButtonEx", name + m_suffix));
        button->setVerticalAlignment(CEGUI::VA_CENTRE);
        button->setHorizontalAlignment(CEGUI::HA_RIGHT);
        button->setSize(TL::AbsoluteSize(33, 34));
        button->SetStandardizedFrame("TambleLook", look, 7);
        m_buttons->addChild(button);
        AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(handler, this)));
        return button;
    };
    m_yes = makeButton("IBW_Yes", "ButtonOK", &InfoBox::OnYes);
    m_no = makeButton("IBW_No", "ButtonCancel", &InfoBox::OnNo);
    // A notice can only be acknowledged, so Yes takes the place at the edge and No is hidden,
    // though it is still made and connected.
    if (m_kind == Notice) {
        m_yes->setPosition(TL::AbsolutePoint(0, 0));
        m_no->setVisible(false);
    } else {
        m_no->setVisible(true);
        m_no->setPosition(TL::AbsolutePoint(0, 0));
        m_yes->setPosition(TL::AbsolutePoint(-40, 0));
    }
    container->DoLayout();
}

InfoBox::~InfoBox() {
    // The handlers hold a plain pointer to this box, so they go before its windows do.
    DisconnectAll();
    if (m_frame) {
        // A box deleted without an answer is still modal here; Answer has already released the
        // others.
        if (m_frame->getModalState()) m_frame->setModalState(false);
        // The names are the box's own: nothing would take them again.
        m_widgets->DestroyWidget(m_frame, false);
    }
    --s_open;
}

bool InfoBox::OnYes(const CEGUI::EventArgs& args) { return Answer(args, yesSignal); }

bool InfoBox::OnNo(const CEGUI::EventArgs& args) { return Answer(args, noSignal); }

bool InfoBox::Answer(const CEGUI::EventArgs& args, AnswerSignal& signal) {
    // Other mouse buttons and a second click are swallowed without effect.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton || m_answered) return true;
    // Set before the signal, so a click that arrives while the listeners run cannot answer twice.
    m_answered = true;
    signal(args);
    m_frame->setModalState(false);
    m_frame->hide();
    Answered().push_back(this);
    return true;
}

void InfoBox::DeleteAnswered() {
    std::vector<InfoBox*> boxes;
    // The list is taken over before the deletions, so a box answered while they run joins the
    // emptied list and waits for the next frame instead of changing the one being walked.
    boxes.swap(Answered());
    for (InfoBox* box : boxes) delete box;
}

} // namespace Build
