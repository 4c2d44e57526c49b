#pragma once
// The interface benches' GUI: the game's engine without a window and CEGUI on
// its null renderer, reading the look's and the interface's files from a
// folder of the bench's own (they lie side by side there, as CEGUI's resource
// groups want them), with the demo's English texts.
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "Graphics/Engine.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace NullGui {

// Makes the folder, works in it and answers it; `group` names the resource group.
inline std::filesystem::path Start(const std::string& group) {
    namespace fs = std::filesystem;
    setenv("ALSOFT_DRIVERS", "null", 1);
    const fs::path source = SOURCE_ROOT;
    const fs::path folder = fs::temp_directory_path() / (group + "_bench_" + std::to_string(getpid()));
    fs::create_directories(folder / "gui");
    fs::current_path(folder);
    for (const auto& entry : fs::directory_iterator(source / "Data/Interface"))
        if (entry.path().filename() != "TambleLook") fs::create_symlink(entry.path(), "gui" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "Data/Interface/TambleLook"))
        fs::create_symlink(entry.path(), "gui" / entry.path().filename());
    fs::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "gui/DejaVuSans.ttf");
    Tarnwick::Stream::AddSearchDirectory(source.string());
    Tarnwick::Stream::AddSearchDirectory((source / "Data").string());
    Tarnwick::Stream::AddSearchDirectory((source / "1033/Data").string());
    Tarnwick::TextResourceReader::GetInstance().Load((source / "1033/Data/Text/locatedTexts.xml").string());
    Tarnwick::Graphics::Engine::GetInstance().InitialiseWithoutWindow();
    CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
    renderer.setDisplaySize(CEGUI::Sizef(1024, 768));
    CEGUI::System::create(renderer);
    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    provider->setResourceGroupDirectory(group, (folder / "gui").string() + "/");
    for (auto set : {&CEGUI::WindowManager::setDefaultResourceGroup, &CEGUI::Font::setDefaultResourceGroup,
                     &CEGUI::Scheme::setDefaultResourceGroup})
        set(group);
    CEGUI::ImageManager::setImagesetDefaultResourceGroup(group);
    CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme", group);
    return folder;
}

// Leaves the folder and removes it.
inline void Stop(const std::filesystem::path& folder) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
}

} // namespace NullGui
