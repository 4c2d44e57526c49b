/*
 * Ties one screen to CEGUI: its window, its event subscriptions and the images it brought in. The
 * constructor may load imagesets, Wire then finds the window by GetName, and only after that can
 * Activate and Deactivate run, since both use m_window. Clicks reach the screens through OnEvent
 * and OnLeftClick, which hand each subscription to AddConnection. A temporary picture is tracked
 * by its widget's name, from which the names of its image and texture are derived.
 */
#include "UI/Menu/Screen.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreResourceGroupManager.h>
#include "Graphics/GUIWidgetHandler.h"
#include "Tools/ExceptionLog.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

Screen::Screen(Menu& menu, bool modal) : m_menu(menu), m_modal(modal) {}

Screen::~Screen() {
    for (const std::string& name : m_imagesets) Menu::DestroyImagesetNamed(name);
    if (HasTempImage()) ReleaseTempImage();
}

void Screen::Wire() { m_window = GetWidget(GetName()); }

void Screen::Activate() {
    m_window->setVisible(true);
    m_window->activate();
    m_window->setModalState(m_modal);
}

void Screen::Deactivate() {
    // The modal state goes before the window is hidden; a window left modal would keep input from
    // the rest of the menu.
    m_window->setModalState(false);
    m_window->setVisible(false);
}

CEGUI::Window* Screen::GetWidget(const std::string& name) {
    return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name);
}

void Screen::LoadImageset(const std::string& name) {
    m_imagesets.push_back(name);
    if (!CEGUI::System::getSingleton().getRenderer()->isTextureDefined(name))
        CEGUI::ImageManager::getSingleton().loadImageset(name + ".imageset", "");
}

void Screen::SetTempImage(const std::string& widget, const std::string& file, const std::string& folder) {
    if (HasTempImage()) ReleaseTempImage();
    // Noted before the load: after a failed one HasTempImage is still true, and ReleaseTempImage
    // checks what is defined before destroying it.
    m_tempWidget = widget;
    if (!folder.empty()) RefreshFolder(folder);
    try {
        CEGUI::ImageManager::getSingleton().addFromImageFile(TempImageOf(widget), file, "");
    } catch (const CEGUI::Exception& e) {
        Tarnwick::ExceptionLog::GetInstance().Trace("The picture " + file + " was not shown: " + e.what());
        return;
    }
    GetWidget(widget)->setProperty("Image", TempImageOf(widget));
}

void Screen::RefreshFolder(const std::string& folder) {
    Ogre::ResourceGroupManager* resources = Ogre::ResourceGroupManager::getSingletonPtr();
    const char* const group = "General";
    if (!resources || !resources->resourceGroupExists(group) || !resources->resourceLocationExists(folder, group))
        return;
    // Ogre lists a folder's files when the location is added, so files written later are found
    // only after removing and adding it.
    resources->removeResourceLocation(folder, group);
    resources->addResourceLocation(folder, "FileSystem", group);
}

void Screen::ReleaseTempImage() {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    const std::string image = TempImageOf(m_tempWidget);
    // The widget may be gone by now, as the destructor also comes here. Its property is cleared
    // first so that it does not refer to an image about to be destroyed.
    if (Tarnwick::GUIWidgetHandler::GetInstance().HasWidget(m_tempWidget))
        GetWidget(m_tempWidget)->setProperty("Image", "");
    if (images.isDefined(image)) images.destroy(image);
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (renderer->isTextureDefined(image)) renderer->destroyTexture(image);
    m_tempWidget.clear();
}

void Screen::OnLeftClick(const std::string& widget, std::function<void()> action) {
    AddConnection(GetWidget(widget)->subscribeEvent(
        CEGUI::Window::EventMouseClick, [action](const CEGUI::EventArgs& args) {
            // Returning false leaves the clicks of other buttons unhandled, free to go on to other
            // handlers.
            if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton) return false;
            action();
            return true;
        }));
}

void Screen::OnAnyClick(const std::string& widget, std::function<void()> action) {
    OnEvent(widget, CEGUI::Window::EventMouseClick, std::move(action));
}

void Screen::OnEvent(const std::string& widget, const CEGUI::String& event, std::function<void()> action) {
    AddConnection(GetWidget(widget)->subscribeEvent(event, [action](const CEGUI::EventArgs&) {
        action();
        return true;
    }));
}

} // namespace Build::Menu
