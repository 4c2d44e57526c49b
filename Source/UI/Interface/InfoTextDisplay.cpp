/*
 * Shows timed text lines in one static text window whose area, font and colour come from the
 * settings. AddText queues a line, and each Update rebuilds the whole text from the queue and
 * takes the frame's time off every line.
 */
#include "UI/Interface/InfoTextDisplay.h"
#include <CEGUI/CEGUI.h>
#include <cstdlib>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/GraphicsText.h"
#include "Settings.h"
#include "TLMetrics.h"
#include "UI/Interface/MouseTransparency.h"

namespace Build {

namespace TL = CEGUI::TLMetrics;

// A field that is empty or does not start with a number gives 0: "20,,80" gives 20, 0, 80, 0.
void InfoTextDisplay::ParseFourFloats(const std::string& text, float values[4]) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        values[i] = 0.0f;
        if (start > text.size()) continue;
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const float value = std::strtof(part.c_str(), &end);
        if (end != part.c_str()) values[i] = value;
        // After the last field, start goes one past the size, so the remaining values stay 0 and
        // substr is not called out of range.
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    }
}

InfoTextDisplay::InfoTextDisplay(CEGUI::Window* parent) {
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    const auto [width, height] = engine.GetScreenSize();
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    float rect[4];
    ParseFourFloats(settings.GetString(RectKey, RectDefault), rect);
    const std::string font = settings.GetString(FontKey, FontDefault);
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    // FontManager::get throws for an unknown name, hence the test; without the font m_font stays
    // null and the window keeps its default.
    if (fonts.isDefined(font)) m_font = &fonts.get(font);
    const CEGUI::Colour colour = Tarnwick::Graphics::ParseColour(settings.GetString(ColourKey, ColourDefault));

    // The four settings are left, top, right and bottom in percent of the screen. The default on
    // 1000 by 800 gives 200, 640, 800 and 760, so an area of 600 by 120.
    const float left = rect[0] * float(width) / 100, top = rect[1] * float(height) / 100;
    const float right = rect[2] * float(width) / 100, bottom = rect[3] * float(height) / 100;
    m_display = Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("TambleLook/StaticText", WindowName);
    m_display->setProperty("HorzFormatting", "WordWrapCentred");
    m_display->setProperty("VertFormatting", "TopAligned");
    m_display->setArea(TL::AbsolutePoint(left, top), TL::AbsoluteSize(right - left, bottom - top));
    m_display->setText("");
    m_display->setMousePassThroughEnabled(true);
    SetMouseTransparent(m_display, true);
    m_display->setProperty("FrameEnabled", "False");
    m_display->setProperty("BackgroundEnabled", "False");
    m_display->setProperty("TextColours",
                           CEGUI::PropertyHelper<CEGUI::ColourRect>::toString(CEGUI::ColourRect(colour)));
    if (m_font) m_display->setFont(m_font);
    if (parent) parent->addChild(m_display);
}

InfoTextDisplay::~InfoTextDisplay() {
    SetMouseTransparent(m_display, false);
    m_lines.clear();
}

void InfoTextDisplay::AddText(const CEGUI::String& text, float seconds) { m_lines.emplace_back(text, seconds); }

void InfoTextDisplay::Update() { Update(Tarnwick::Graphics::Engine::GetInstance().GetFrameTime()); }

// The text is taken before the time is checked, so even a line given 0 seconds shows once. A line
// of 0.05 seconds at 0.02 a frame goes to 0.03, 0.01 and -0.01 and is shown in three updates.
void InfoTextDisplay::Update(float frameSeconds) {
    CEGUI::String text;
    for (auto line = m_lines.begin(); line != m_lines.end();) {
        text += line->first + "\n";
        line->second -= frameSeconds;
        line = line->second <= 0 ? m_lines.erase(line) : std::next(line);
    }
    m_display->setText(text);
}

} // namespace Build
