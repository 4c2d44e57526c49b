#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The player's records (screen 4), a page of "HV_ItemGrid"'s items at a time:
// each record's title, icon, value, project, date and replay picture, and a
// button that watches its replay. The page is kept between activations.
class HistoryView : public Screen {
public:
    static constexpr const char* WindowName = "HistoryView";
    static constexpr const char* GridName = "HV_ItemGrid";
    static constexpr int RecordCount = 14;

    explicit HistoryView(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // ceil(14 / items per page); one page when the grid holds no item.
    static uint16_t PageCount(uint16_t itemsPerPage);
    void ShowPage(uint16_t page);
    void WatchReplay(int item);
    uint16_t GetPage() const { return m_page; }
    uint16_t GetPageCount() const { return m_pageCount; }
    uint16_t GetItemsPerPage() const { return m_itemsPerPage; }
    const std::vector<std::string>& GetScreenshotSets() const { return m_screenshotSets; }
    // The window of an item (from 1): "%02d" + part.
    static std::string ItemWidget(int item, const char* part);

private:
    void ReleaseScreenshots();

    uint16_t m_page = 0;
    uint16_t m_pageCount = 1;
    uint16_t m_itemsPerPage = 0;
    std::vector<std::string> m_screenshotSets;
};

} // namespace Build::Menu
