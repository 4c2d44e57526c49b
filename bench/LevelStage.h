/*
 * Sets up a level from copied files for a bench and clears the copies away when the object dies.
 * The constructor copies first, then makes the folder the working directory, and only then hands
 * relative paths to the stream, the engine and the scene. The object must therefore live as long
 * as files are read from the folder.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include "Core/Camera/GameCamera.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "Tools/Stream.h"

// The demo level's data in a scratch folder of its own, the engine without a
// display and the level's files read by the game scene; the folder goes at the end.
struct LevelStage {
    explicit LevelStage(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path source(SOURCE_ROOT);
        // The process id keeps runs side by side apart. Two stages of one name in the same process
        // would share the folder, and copy_file throws when its target already exists.
        folder = fs::temp_directory_path() / ("tervane-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Data/Configuration");
        fs::create_directories(folder / "meshes");
        for (const char* file :
             {"Lego.xml", "LevelMetrics.xml", "LevelAreas.xml", "LevelClimate.xml", "HvnGraphics.xml"})
            fs::copy_file(source / "Data/Configuration" / file, folder / "Data/Configuration" / file);
        fs::copy(source / "Data/Levels", folder / "Data/Levels", fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(source / "Data/Meshes")) {
            if (entry.path().extension() != ".mesh") continue;
            // Keeps the path below Data/Meshes, so a/b.mesh lands in meshes/a/b.mesh and equal
            // file names from different folders do not collide.
            const fs::path target = folder / "meshes" / fs::relative(entry.path(), source / "Data/Meshes");
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target);
        }
        // "Data" and "meshes" below are relative and resolve against this folder.
        fs::current_path(folder);
        Tarnwick::Stream::AddSearchDirectory("Data");
        Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
        engine.InitialiseWithoutWindow();
        engine.AddResourceLocation("meshes", "General");
        camera = std::make_shared<Build::GameCamera>("~GameCamera");
        Build::GameScene& scene = Build::GameScene::GetInstance();
        scene.SetCamera(camera);
        using Files = Build::LevelConfigurationReader;
        scene.Load(Files::MetricsFile, Files::AreasFile, Files::ClimateFile, Files::GraphicsFile, "level001");
    }
    ~LevelStage() {
        // With an error code, current_path and remove_all report a failure instead of throwing out
        // of the destructor. The working directory moves away first, so the process is not left in
        // a deleted folder.
        std::error_code error;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
        std::filesystem::remove_all(folder, error);
    }
    // A copy would name the same folder, and whichever died first would delete it under the other.
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    std::filesystem::path folder;
    std::shared_ptr<Build::GameCamera> camera;
};
