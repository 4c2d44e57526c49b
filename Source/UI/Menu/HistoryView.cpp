/*
 * Shows the player's records one grid page at a time and starts the replay of a chosen one. Wire
 * takes the page size from the grid, Activate works out the page count and redraws the kept page,
 * and ShowPage fills the numbered item windows from the profile. Pictures loaded on the way are
 * listed in m_screenshotSets, from which ReleaseScreenshots destroys them when the screen is left
 * or a replay starts.
 */
#include "UI/Menu/HistoryView.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "Core/Profile/HistoryElement.h"
#include "Core/Save/SaveNames.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/Project.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/SavedGameStart.h"

namespace Build::Menu {

namespace {
CEGUI::String Utf8(const std::string& text) { return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str())); }
} // namespace

// Item 3 with "Title" gives "03Title".
std::string HistoryView::ItemWidget(int item, const char* part) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d%s", item, part);
    return name;
}

uint16_t HistoryView::PageCount(uint16_t itemsPerPage) {
    if (itemsPerPage == 0) return 1;
    // Dividing as double keeps the part page: 14 records at 4 a page give 3.5 and so 4 pages,
    // where integer division would give 3.
    return uint16_t(std::ceil(double(RecordCount) / double(itemsPerPage)));
}

void HistoryView::Wire() {
    Screen::Wire();
    // Wired once: "back" leaves the screen, and a CEGUI event must not lose
    // the slot it is calling.
    OnAnyClick("HV_Back_Button", [this] { Escape(); });
    OnAnyClick("HV_Next", [this] { ShowPage(uint16_t(m_page + 1)); });
    OnAnyClick("HV_Previous", [this] { ShowPage(uint16_t(m_page - 1)); });
    // The layout sets the page size: each child of the grid counts as an item and needs its own
    // windows, numbered from 01.
    m_itemsPerPage = uint16_t(GetWidget(GridName)->getChildCount());
    for (int n = 1; n <= m_itemsPerPage; ++n) {
        OnAnyClick(ItemWidget(n, "Viewer"), [this, n] { WatchReplay(n); });
        GetWidget(ItemWidget(n, "Viewer"))->setUserData(reinterpret_cast<void*>(uintptr_t(n - 1)));
    }
}

void HistoryView::Activate() {
    Screen::Activate();
    m_pageCount = PageCount(m_itemsPerPage);
    // PageCount is at least 1, so the subtraction cannot wrap. A kept page 5 becomes 2 when there
    // are 3 pages.
    m_page = std::min<uint16_t>(m_page, uint16_t(m_pageCount - 1));
    ShowPage(m_page);
}

void HistoryView::Deactivate() {
    Screen::Deactivate();
    ReleaseScreenshots();
}

void HistoryView::Escape() { m_menu.ShowScreen(Menu::CityMapScreen); }

// The page counts from 0 and must be below the page count; the arrows keep to this because each is
// hidden at its end.
void HistoryView::ShowPage(uint16_t page) {
    m_page = page;
    GetWidget("HV_Next")->setVisible(m_page + 1 < m_pageCount);
    GetWidget("HV_Previous")->setVisible(m_page != 0);
    char pages[32];
    std::snprintf(pages, sizeof pages, "%d / %d", m_page + 1, m_pageCount);
    GetWidget("HV_Page")->setText(pages);
    const CEGUI::String empty = Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2621"));
    const PlayerProfile& profile = GameEngine::GetInstance().GetPlayerProfile();
    // With 6 items a page, page 2 starts at record 12: two items are filled and the last loop
    // hides the other four.
    int index = m_page * m_itemsPerPage;
    int item = 1;
    for (; index < RecordCount && item <= m_itemsPerPage; ++index, ++item) {
        const HistoryElement& e = profile.GetRecord(index);
        CEGUI::Window* container = GetWidget(ItemWidget(item, "Container"));
        container->setVisible(true);
        container->setTooltipText(Utf8(e.GetDescription()));
        GetWidget(ItemWidget(item, "Title"))->setText(Utf8(e.GetTitle()));
        GetWidget(ItemWidget(item, "Icon"))->setProperty("Image", "Map/" + e.GetIconName());
        const bool replay = e.IsSet() && e.HasReplay();
        const bool screenshot = replay && e.HasThumbnail();
        GetWidget(ItemWidget(item, "Viewer"))->setEnabled(replay);
        CEGUI::Window* picture = GetWidget(ItemWidget(item, "Screenshot"));
        if (screenshot) {
            const std::string set = e.GetProject().GetKey() + "_HV_Screen";
            const std::string image = set + "/" + TempImageName;
            if (std::find(m_screenshotSets.begin(), m_screenshotSets.end(), set) == m_screenshotSets.end()) {
                // Only the first picture after a release refreshes the folder; later ones rely on
                // that.
                if (m_screenshotSets.empty()) RefreshFolder(SaveNames::Folder);
                try {
                    CEGUI::ImageManager::getSingleton().addFromImageFile(image, e.GetThumbnailFileName(), "");
                } catch (const std::exception&) {
                    // Shown without its picture.
                }
                // Listed even when loading failed, so that a bad picture is not tried again at
                // each page turn.
                m_screenshotSets.push_back(set);
            }
            if (CEGUI::ImageManager::getSingleton().isDefined(image)) picture->setProperty("Image", image);
        } else {
            picture->setProperty("Image", "");
        }
        if (!e.IsSet()) {
            for (const char* part : {"Project", "Date", "Value"}) GetWidget(ItemWidget(item, part))->setText(empty);
        } else {
            GetWidget(ItemWidget(item, "Project"))->setText(Utf8(e.GetProject().GetName()));
            GetWidget(ItemWidget(item, "Value"))->setText(Utf8(e.GetValueText()));
            if (replay) GetWidget(ItemWidget(item, "Date"))->setText(Utf8(e.GetDateText()));
        }
    }
    for (; item <= m_itemsPerPage; ++item) GetWidget(ItemWidget(item, "Container"))->setVisible(false);
}

void HistoryView::WatchReplay(int item) {
    // Item 2 of page 1, with 6 items a page, is record 7.
    const int index = m_page * m_itemsPerPage + item - 1;
    if (index < 0 || index >= RecordCount) return;
    const HistoryElement& e = GameEngine::GetInstance().GetPlayerProfile().GetRecord(index);
    if (!e.IsSet()) return;
    if (SavedGameStart::StartReplay(m_menu, e.GetReplayFileName())) ReleaseScreenshots();
}

// Also runs when Menu deactivates the newly wired screen; the list is empty then.
void HistoryView::ReleaseScreenshots() {
    // The windows must drop the images first, or they would keep pointers to destroyed ones.
    for (int n = 1; n <= m_itemsPerPage; ++n) GetWidget(ItemWidget(n, "Screenshot"))->setProperty("Image", "");
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    for (const std::string& set : m_screenshotSets) {
        const std::string image = set + "/" + TempImageName;
        if (images.isDefined(image)) images.destroy(image);
        // The texture made from the file carries the image's name and outlives the image, so it is
        // destroyed separately.
        if (renderer->isTextureDefined(image)) renderer->destroyTexture(image);
    }
    m_screenshotSets.clear();
}

} // namespace Build::Menu
