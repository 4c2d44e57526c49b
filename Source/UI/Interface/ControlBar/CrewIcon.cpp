/*
 * Makes a small picture window for one crew and finds it again by name through the widget handler
 * rather than keeping a pointer. A flag records that this object made the window, so lookup and
 * release touch nothing before CreateWindow has run.
 */
#include "UI/Interface/ControlBar/CrewIcon.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Graphics/GUIWidgetHandler.h"
#include "StaticImage.h"
#include "TLMetrics.h"
#include "UI/Interface/ControlBar/HudElement.h"

namespace Build::BuildingConstruction {

CrewIcon::CrewIcon(uint8_t crewNumber, std::string imageName, std::string windowName)
    : m_crew(crewNumber), m_image(std::move(imageName)), m_window(std::move(windowName)) {}

CrewIcon::~CrewIcon() {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    if (m_made && widgets.HasWidget(m_window)) widgets.DestroyWidgetNamed(m_window, true);
}

std::string CrewIcon::WindowNameOf(uint8_t crewNumber) {
    char name[32];
    // Ten characters of prefix and at most three digits fit the buffer with room to spare.
    std::snprintf(name, sizeof name, "_crewIcon_%2d", int(crewNumber));
    return name;
}

CEGUI::Window* CrewIcon::CreateWindow() {
    auto& icon = static_cast<CEGUI::StaticImage&>(
        *Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("TambleLook/StaticImage", m_window));
    m_made = true;
    // The imageset has to be loaded before its pictures can be looked up; an unknown picture
    // leaves the icon blank.
    FindOrLoadImageset(ImagesetName);
    const CEGUI::String image = CEGUI::String(ImagesetName) + "/" + m_image;
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    icon.setImage(images.isDefined(image) ? &images.get(image) : nullptr);
    icon.setSize(CEGUI::TLMetrics::AbsoluteSize(Size, Size));
    icon.setFrameEnabled(false);
    icon.setFormatting(CEGUI::HF_STRETCHED, CEGUI::VF_STRETCHED);
    return &icon;
}

CEGUI::Window* CrewIcon::GetWindow() const {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    return m_made && widgets.HasWidget(m_window) ? widgets.GetWidget(m_window) : nullptr;
}

} // namespace Build::BuildingConstruction
