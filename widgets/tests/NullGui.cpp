#include "NullGui.h"
#include <filesystem>

namespace TambleLookTest {

void FolderResourceProvider::loadRawDataContainer(const CEGUI::String& filename, CEGUI::RawDataContainer& output,
                                                  const CEGUI::String& resourceGroup) {
    for (const std::string& folder : m_folders) {
        const std::string path = folder + "/" + filename.c_str();
        if (std::filesystem::exists(path)) {
            CEGUI::DefaultResourceProvider::loadRawDataContainer(path, output, "");
            return;
        }
    }
    CEGUI::DefaultResourceProvider::loadRawDataContainer(filename, output, resourceGroup);
}

std::string NullGui::DataFolder() { return std::string(SOURCE_ROOT) + "/Data/Interface/TambleLook"; }

void NullGui::SetUp() {
    m_renderer = &CEGUI::NullRenderer::create();
    // Windows have no size until the display has one.
    m_renderer->setDisplaySize(CEGUI::Sizef(1024, 768));
    m_provider = new FolderResourceProvider({DataFolder(), "/usr/share/fonts/truetype/dejavu"});
    CEGUI::System::create(*m_renderer, m_provider, nullptr, nullptr, nullptr, "", "CEGUI.log");
    CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme");
    m_root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "Root");
    m_root->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    Context().setRootWindow(m_root);
    Context().setDefaultFont("TambleLook-10");
}

void NullGui::TearDown() {
    CEGUI::System::destroy();
    CEGUI::NullRenderer::destroy(*m_renderer);
    delete m_provider;
}

CEGUI::GUIContext& NullGui::Context() const { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

CEGUI::Window* NullGui::Create(const CEGUI::String& type, const CEGUI::String& name) {
    return CEGUI::WindowManager::getSingleton().createWindow(type, name);
}

void NullGui::MoveMouseTo(float x, float y) { Context().injectMousePosition(x, y); }

void NullGui::Press(float x, float y) {
    MoveMouseTo(x, y);
    Context().injectMouseButtonDown(CEGUI::LeftButton);
}

void NullGui::Release(float x, float y) {
    MoveMouseTo(x, y);
    Context().injectMouseButtonUp(CEGUI::LeftButton);
}

} // namespace TambleLookTest
