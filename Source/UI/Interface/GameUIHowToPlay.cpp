// The how-to-play window: a tree of the topics made from the names of the
// layout's page windows, the chosen page beside it, and its screenshot when
// a picture file of its number exists.
#include <CEGUI/CEGUI.h>
#include <regex>
#include "Graphics/GUIWidgetHandler.h"
#include "StaticImage.h"
#include "StaticLayout.h"
#include "TLMetrics.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Stream.h"
#include "TreeView.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace TL = CEGUI::TLMetrics;

namespace {
// The page shown now and the texture of its screenshot, for the program's
// whole run: a new level's first page change hides the page of the last.
struct HowToPlayPage {
    CEGUI::Window* page = nullptr;
    CEGUI::Texture* texture = nullptr;
};
// Made at the first call and kept outside GameUI, so the selection handler and GetHowToPlayPage
// work on the same object whichever GameUI asks.
HowToPlayPage& Current() {
    static HowToPlayPage current;
    return current;
}

// The number after the name's last "_".
std::string PageNumber(const std::string& name) {
    // "Page_Build_12" gives "12"; a name without "_" gives an empty string.
    const size_t underscore = name.rfind('_');
    return underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
}

CEGUI::String PictureName(const std::string& number) { return "HWIMAGE_" + number + ".tga"; }
} // namespace

bool GameUI::IsHowToPlayPageName(const std::string& name) {
    // The whole name has to match, with two underscores at least: "Page_Build_12" passes,
    // "Page_12" and "Page_Build_12_node" do not. Static, so the expression is compiled once.
    static const std::regex page("Page_.*_[0-9]+");
    return std::regex_match(name, page);
}

CEGUI::Window* GameUI::GetHowToPlayPage() const { return Current().page; }

void GameUI::InitHowToPlay() {
    CEGUI::Window* button = Widget(HowToPlayButtonName);
    auto* content = static_cast<CEGUI::StaticLayout*>(Widget(HowToPlayContentName));
    CEGUI::Window* pages = Widget(HowToPlayPagesName);
    auto* tree = static_cast<CEGUI::TreeView*>(Widget(HowToPlayTreeName));
    // Emptied before the build, or a second call would add the same topics again.
    tree->GetRootNode()->RemoveAll();
    AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [this](const CEGUI::EventArgs&) {
        ToggleHowToPlayWindow();
        return true;
    }));
    // Leaves and titles share one handler. It hides the old page in both cases, so a click on a
    // topic that has subtopics also clears the view.
    for (const CEGUI::String& event : {CEGUI::TreeView::EventLeafItemClicked, CEGUI::TreeView::EventTitleItemClicked})
        AddConnection(tree->subscribeEvent(event, CEGUI::Event::Subscriber(&GameUI::OnHowToPlayPageSelected, this)));
    BuildHowToPlayTree(pages, tree->GetRootNode());
    content->DoLayout();
}

// Walks the window tree depth first and gives each page window a node under the node of its parent
// page. Children with other names are skipped together with all they contain. The caller passes a
// window and the node that already stands for it.
void GameUI::BuildHowToPlayTree(CEGUI::Window* window, CEGUI::TreeView::Node* parent) {
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    for (size_t i = 0; i < window->getChildCount(); ++i) {
        CEGUI::Window* child = window->getChildAtIdx(i);
        const std::string name = child->getName().c_str();
        if (!IsHowToPlayPageName(name)) continue;
        // The label is the text whose id is the page's number: "Page_Build_12" shows text "_12" on
        // the node "Page_Build_12_node".
        CEGUI::TreeView::Node* node = parent->Add(name + "_node", texts.GetText("_" + PageNumber(name)), nullptr);
        BuildHowToPlayTree(child, node);
        child->setSize(TL::RelativeSize(1, 1));
    }
    // Can be tested only after the loop, when the subpages have had their chance to add nodes. A
    // window with subpages is not hidden, because a CEGUI child cannot be seen inside a hidden
    // parent; just the leaves are hidden and shown.
    if (parent->IsLeaf()) {
        window->setVisible(false);
        parent->SetData(window);
    }
}

void GameUI::ToggleHowToPlayWindow() {
    CEGUI::Window* window = Widget(HowToPlayWindowName);
    window->setVisible(!window->isVisible());
    if (window->isVisible()) {
        window->moveToFront();
        window->activate();
    }
}

// Puts away the old page and screenshot first, then shows the new ones. The page and texture kept
// in Current() are what the next call needs to undo this one.
bool GameUI::OnHowToPlayPageSelected(const CEGUI::EventArgs& args) {
    HowToPlayPage& current = Current();
    if (current.page) current.page->setVisible(false);
    auto* picture = m_widgets->HasWidget(HowToPlayPictureName)
                        ? static_cast<CEGUI::StaticImage*>(Widget(HowToPlayPictureName))
                        : nullptr;
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    // The widget lets go of its image before that image is destroyed below.
    if (picture) picture->setImage(nullptr);
    if (current.texture) {
        const CEGUI::String imageset = picture ? picture->getName() + "_IMGSET" : CEGUI::String();
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        // The image refers to the texture, so it goes before the texture does. Its name has to be
        // free again too, since the same one is created for the next screenshot.
        if (images.isDefined(imageset + "/Image")) images.destroy(imageset + "/Image");
        renderer->destroyTexture(*current.texture);
        current.texture = nullptr;
        if (picture) picture->setSize(TL::AbsoluteSize(0, 0));
    }

    const CEGUI::TreeView::Node* node = static_cast<const CEGUI::TreeView::ItemEventArgs&>(args).node;
    current.page = node ? static_cast<CEGUI::Window*>(node->GetData()) : nullptr;
    std::string number;
    if (current.page) {
        current.page->setVisible(true);
        // Raises the page and each window around it, up to but not including the how-to-play
        // window itself, so that no sibling on the way covers the page.
        for (CEGUI::Window* w = current.page; w && w->getName() != HowToPlayWindowName; w = w->getParent())
            w->moveToFront();
        number = PageNumber(current.page->getName().c_str());
    }
    // A page without a picture file is normal: the widget then stays empty. For page number "12"
    // the file is "HWIMAGE_12.tga".
    if (picture && Tarnwick::Stream::FileExists(HowToPlayPictureFolder + std::string(PictureName(number).c_str()))) {
        CEGUI::Texture& texture = renderer->createTexture(PictureName(number), PictureName(number), "General");
        current.texture = &texture;
        const CEGUI::Sizef size = texture.getOriginalDataSize();
        auto& image = static_cast<CEGUI::BasicImage&>(
            CEGUI::ImageManager::getSingleton().create("BasicImage", picture->getName() + "_IMGSET/Image"));
        image.setTexture(&texture);
        // The area is the whole picture and auto-scaling is off, so with the widget set to the
        // same size the screenshot appears pixel for pixel.
        image.setArea(CEGUI::Rectf(0, 0, size.d_width, size.d_height));
        image.setAutoScaled(CEGUI::ASM_Disabled);
        picture->setImage(&image);
        picture->setSize(TL::AbsoluteSize(size));
    }
    // Comes last, as the picture's size may have changed in either direction above.
    if (m_widgets->HasWidget(HowToPlayPageRootName))
        static_cast<CEGUI::StaticLayout*>(Widget(HowToPlayPageRootName))->DoLayout();
    return true;
}

} // namespace Build
