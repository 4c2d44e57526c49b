#pragma once
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TambleLookTest {

// Finds a file in the first of several folders that holds it.
class FolderResourceProvider : public CEGUI::DefaultResourceProvider {
public:
    explicit FolderResourceProvider(std::vector<std::string> folders) : m_folders(std::move(folders)) {}
    void loadRawDataContainer(const CEGUI::String& filename, CEGUI::RawDataContainer& output,
                              const CEGUI::String& resourceGroup) override;

private:
    std::vector<std::string> m_folders;
};

// CEGUI on its null renderer with a 1024 x 768 display, the "TambleLook"
// scheme loaded from the demo data and a root window on the default context.
class NullGui : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CEGUI::Window* Create(const CEGUI::String& type, const CEGUI::String& name);
    CEGUI::Window* Root() const { return m_root; }
    CEGUI::GUIContext& Context() const;
    // Mouse input at a screen position.
    void MoveMouseTo(float x, float y);
    void Press(float x, float y);
    void Release(float x, float y);

    static std::string DataFolder();

    // Draws the window afresh and gives the rectangles of the quads it drew,
    // in its own coordinates and in drawing order.
    std::vector<CEGUI::Rectf> DrawnQuads(CEGUI::Window* window);
    // The quads the window's buffer holds now, drawn or not since.
    std::vector<CEGUI::Rectf> BufferedQuads(CEGUI::Window* window);
    // The colour of each of those quads, at its first corner.
    std::vector<CEGUI::Colour> DrawnColours(CEGUI::Window* window);
    // A test image of the given size in the imageset "Test".
    static const CEGUI::Image* MakeImage(const CEGUI::String& name, float width, float height);
    // The rendered size of an image of the "TambleLook" imageset.
    static CEGUI::Sizef ImageSize(const CEGUI::String& name);
    // The edges of one of its frame families (prefix + "Left", "Top", "Right",
    // "Bottom"): the widths of the sides and the heights of the top and bottom,
    // as left, top, right and bottom.
    static CEGUI::Rectf FrameEdges(const CEGUI::String& prefix);

private:
    CEGUI::NullRenderer* m_renderer = nullptr;
    FolderResourceProvider* m_provider = nullptr;
    CEGUI::Window* m_root = nullptr;
};

// The null GUI with the edges of the "StaticFrame" family at hand, each side
// of its own thickness: L, T, R and B.
class StaticFrameGui : public NullGui {
protected:
    void SetUp() override;

    float L = 0, T = 0, R = 0, B = 0;
};

} // namespace TambleLookTest
