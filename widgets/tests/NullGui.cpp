/*
 * Runs CEGUI for the tests on its null renderer, with no real display. SetUp builds the renderer,
 * the resource provider, the system and a root window in that order, and TearDown takes them apart
 * again. In between, tests inject mouse input through the default GUI context and read what a
 * window drew from the vertices left in its geometry buffer.
 */
#include "NullGui.h"
#include <CEGUI/RendererModules/Null/GeometryBuffer.h>
#include <algorithm>
#include <filesystem>

namespace TambleLookTest {

// Folders are tried in the order given and the first that has the file wins. A name found in none
// of them goes to CEGUI's default lookup with its resource group.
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
    // The system does not take ownership of a provider passed to it, so the pointer is kept for
    // TearDown to delete.
    m_provider = new FolderResourceProvider({DataFolder(), "/usr/share/fonts/truetype/dejavu"});
    CEGUI::System::create(*m_renderer, m_provider, nullptr, nullptr, nullptr, "", "CEGUI.log");
    CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme");
    m_root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "Root");
    m_root->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    Context().setRootWindow(m_root);
    Context().setDefaultFont("TambleLook-10");
}

void NullGui::TearDown() {
    // The system goes first because it still uses the renderer and the provider while shutting
    // down. It also destroys the remaining windows, the root among them.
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
    // A button event carries no position of its own; it lands wherever the cursor was last moved.
    MoveMouseTo(x, y);
    Context().injectMouseButtonDown(CEGUI::LeftButton);
}

void NullGui::Release(float x, float y) {
    MoveMouseTo(x, y);
    Context().injectMouseButtonUp(CEGUI::LeftButton);
}

namespace {
// Reaches the vertices the null renderer keeps for each buffer.
struct VertexAccess : CEGUI::NullGeometryBuffer {
    using CEGUI::NullGeometryBuffer::d_vertices;
};
} // namespace

std::vector<CEGUI::Rectf> NullGui::DrawnQuads(CEGUI::Window* window) {
    // Both the context and the window are marked, so that the draw refills the window's buffer
    // instead of reusing earlier output.
    Context().markAsDirty();
    window->invalidate();
    Context().draw();
    return BufferedQuads(window);
}

// Reads the buffer as it stands, without drawing first.
std::vector<CEGUI::Rectf> NullGui::BufferedQuads(CEGUI::Window* window) {
    const auto& buffer = static_cast<const CEGUI::NullGeometryBuffer&>(window->getGeometryBuffer());
    // d_vertices is protected. Naming it through VertexAccess yields a pointer to a member of
    // NullGeometryBuffer itself, so it applies to a buffer that is not a VertexAccess.
    const std::vector<CEGUI::Vertex>& vertices = buffer.*(&VertexAccess::d_vertices);
    std::vector<CEGUI::Rectf> quads;
    // A quad is two triangles, hence six vertices. An incomplete group at the end is skipped: 8
    // vertices give one rectangle.
    for (size_t first = 0; first + 6 <= vertices.size(); first += 6) {
        // Starts as a single point and grows to the bounds of the six vertices, so their order
        // does not matter.
        CEGUI::Rectf rect(vertices[first].position.d_x, vertices[first].position.d_y, vertices[first].position.d_x,
                          vertices[first].position.d_y);
        for (size_t i = first; i < first + 6; ++i) {
            rect.d_min.d_x = std::min(rect.d_min.d_x, vertices[i].position.d_x);
            rect.d_min.d_y = std::min(rect.d_min.d_y, vertices[i].position.d_y);
            rect.d_max.d_x = std::max(rect.d_max.d_x, vertices[i].position.d_x);
            rect.d_max.d_y = std::max(rect.d_max.d_y, vertices[i].position.d_y);
        }
        quads.push_back(rect);
    }
    return quads;
}

std::vector<CEGUI::Colour> NullGui::DrawnColours(CEGUI::Window* window) {
    // Called only to redraw; the rectangles are dropped.
    DrawnQuads(window);
    const auto& buffer = static_cast<const CEGUI::NullGeometryBuffer&>(window->getGeometryBuffer());
    const std::vector<CEGUI::Vertex>& vertices = buffer.*(&VertexAccess::d_vertices);
    std::vector<CEGUI::Colour> colours;
    // One colour per quad, taken from its first vertex, so a gradient across the quad is not seen.
    for (size_t first = 0; first + 6 <= vertices.size(); first += 6) colours.push_back(vertices[first].colour_val);
    return colours;
}

CEGUI::Sizef NullGui::ImageSize(const CEGUI::String& name) {
    return CEGUI::ImageManager::getSingleton().get("TambleLook/" + name).getRenderedSize();
}

// The result holds four edge thicknesses, not a position: widths for left and right, heights for
// top and bottom.
CEGUI::Rectf NullGui::FrameEdges(const CEGUI::String& prefix) {
    return CEGUI::Rectf(ImageSize(prefix + "Left").d_width, ImageSize(prefix + "Top").d_height,
                        ImageSize(prefix + "Right").d_width, ImageSize(prefix + "Bottom").d_height);
}

void StaticFrameGui::SetUp() {
    // Must come first, since the image sizes can be looked up only once the scheme is loaded.
    NullGui::SetUp();
    const CEGUI::Rectf edges = FrameEdges("StaticFrame");
    L = edges.left();
    T = edges.top();
    R = edges.right();
    B = edges.bottom();
}

const CEGUI::Image* NullGui::MakeImage(const CEGUI::String& name, float width, float height) {
    // The prefix keeps test images apart from those of the scheme: "Open" becomes "Test/Open".
    auto& image =
        static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", "Test/" + name));
    image.setArea(CEGUI::Rectf(0, 0, width, height));
    // Any texture will do; the atlas is there.
    image.setTexture(&CEGUI::System::getSingleton().getRenderer()->getTexture("TambleLook"));
    // The image manager keeps ownership, so the pointer is good until TearDown.
    return &image;
}

} // namespace TambleLookTest
