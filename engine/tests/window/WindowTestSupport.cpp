#include "WindowTestSupport.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "MessageBox.h"

namespace fs = std::filesystem;

namespace WindowTests {

void PrepareWorkingFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    const fs::path source = SOURCE_ROOT;
    fs::create_directories("Data");
    fs::create_symlink(source / "plugins.cfg", "plugins.cfg");
    fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
    for (const char* folder : {"Interface"})
        if (fs::exists(source / "Data" / folder)) fs::create_directory_symlink(source / "Data" / folder, fs::path("Data") / folder);
    for (const char* locale : {"1033", "1036"})
        if (fs::exists(source / locale)) fs::create_directory_symlink(source / locale, locale);
    Platform::MessageBox::SetHeadless(true);
}

namespace {
class ShutdownAtExit : public ::testing::Environment {
public:
    void TearDown() override {
        if (m_engine) m_engine->Shutdown();
    }
    Tarnwick::Graphics::Engine* m_engine = nullptr;
};
ShutdownAtExit* g_environment = nullptr;
} // namespace

Tarnwick::Graphics::Engine& InitialisedEngine() {
    auto& engine = Tarnwick::Graphics::Engine::GetInstance();
    if (!g_environment) {
        PrepareWorkingFolder();
        if (!engine.Initialise(false, "Tervane Window Test")) throw std::runtime_error("engine did not start");
        g_environment = new ShutdownAtExit;
        g_environment->m_engine = &engine;
        ::testing::AddGlobalTestEnvironment(g_environment);
    }
    return engine;
}

int Run(const std::string& command) { return std::system(command.c_str()); }

} // namespace WindowTests
