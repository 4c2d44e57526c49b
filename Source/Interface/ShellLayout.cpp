/*
 * Loads a CEGUI window tree from a layout file, puts the game's texts into it and owns it until
 * destruction. Show makes its root the engine's GUI sheet, and OnClicked ties actions to its
 * buttons. The event connections are kept so that the destructor can cut them before the windows
 * go.
 */
#include "Interface/ShellLayout.h"
#include <CEGUI/CEGUI.h>
#include "Graphics/Engine.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include <fstream>
#include <iterator>
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

ShellLayout::ShellLayout(const std::string& file) {
    // Read from the game's own Interface folder, found through the search folders.
    const std::string path = Tarnwick::Stream::FindFile("Interface/" + file);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set and ends here; one that opened but held
    // nothing is caught by the next check.
    if (!in.good() && !in.eof()) throw TARNWICK_ERROR(Tarnwick::Error, "Cannot read the layout " + path);
    if (bytes.empty()) throw TARNWICK_ERROR(Tarnwick::Error, "The layout " + path + " is missing or empty");
    // The container frees what it holds; the bytes belong to the string.
    struct Borrowed {
        CEGUI::RawDataContainer data;
        // Runs before the container's own destructor, also when the load throws, so the string's
        // buffer is never freed twice.
        ~Borrowed() {
            data.setData(nullptr);
            data.setSize(0);
        }
    } borrowed;
    borrowed.data.setData(reinterpret_cast<CEGUI::uint8*>(bytes.data()));
    borrowed.data.setSize(bytes.size());
    m_root = CEGUI::WindowManager::getSingleton().loadLayoutFromContainer(borrowed.data);
    Localise(m_root);
}

ShellLayout::~ShellLayout() {
    for (auto& connection : m_connections) connection->disconnect();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    // The engine must not keep a destroyed window as its sheet; a sheet that another layout has
    // set since is left alone.
    if (engine.GetGUISheet() == m_root) engine.SetGUISheet(nullptr);
    // The window manager may already be gone at shutdown, hence the pointer that can be null.
    if (CEGUI::WindowManager* windows = CEGUI::WindowManager::getSingletonPtr()) windows->destroyWindow(m_root);
}

CEGUI::Window* ShellLayout::Get(const std::string& path) const { return m_root->getChild(path); }

void ShellLayout::OnClicked(const std::string& path, std::function<void()> action) {
    CEGUI::Window* button = Get(path);
    m_connections.push_back(button->subscribeEvent(
        CEGUI::PushButton::EventClicked, [button, action](const CEGUI::EventArgs&) {
#ifdef TERVANE_WITH_WIDGETS
            CEGUI::TLSoundification::GetInstance().PlaySound(button, "clic");
#else
            (void)button;
#endif
            action();
            // Tells CEGUI that the click has been handled.
            return true;
        }));
}

void ShellLayout::Show() { Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(m_root); }

void ShellLayout::Localise(CEGUI::Window* window) {
    std::string name = window->getName().c_str();
    size_t digits = name.find_last_not_of("0123456789");
    // Only a name ending in an underscore and digits asks for a text: "title_12" does, while
    // "title", "page12" and "12" keep the layout's own.
    if (digits != std::string::npos && digits + 1 < name.size() && name[digits] == '_') {
        try {
            Tarnwick::UnicodeString text = Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(name);
            window->setText(reinterpret_cast<const CEGUI::utf8*>(text.GetUtf8()));
        } catch (const Tarnwick::TextResourceReader::BadID&) {
            // logged when raised; the layout's own text stays
        }
    }
    // Children are visited whether or not their parent took a text.
    for (size_t i = 0; i < window->getChildCount(); ++i) Localise(window->getChildAtIdx(i));
}

} // namespace Build
