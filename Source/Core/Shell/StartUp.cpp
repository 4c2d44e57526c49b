#include "Core/Shell/StartUp.h"
#include <ctime>
#include <memory>
#include "Core/CommandLine.h"
#include "Core/Shell/ErrorText.h"
#include "Core/Shell/GameEngine.h"
#include "Core/LocaleFolders.h"
#include "Core/Shell/SingleInstanceGuard.h"
#include "Core/StartUpValues.h"
#include "DisplayLoss.h"
#include "MessageBox.h"
#include "ScreenSaver.h"
#include "Settings.h"
#include "TerminationRequest.h"
#include "Text/TextResourceReader.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// The screen saver, held off while the game runs and given back as it was.
class ScreenSaverSwitch {
public:
    void SwitchOff() {
        m_saver = Platform::ScreenSaver::CreateSystem();
        m_wasActive = m_saver->IsActive();
        m_saver->SetActive(false);
    }
    void Restore() {
        if (!m_saver) return;
        m_saver->SetActive(m_wasActive);
        m_saver.reset();
    }

private:
    std::unique_ptr<Platform::ScreenSaver> m_saver;
    bool m_wasActive = false;
};

void ShowError(ScreenSaverSwitch& screenSaver, const std::string& text) {
    screenSaver.Restore();
    Platform::MessageBox::Show(StartUp::ErrorCaption, text, Platform::MessageBox::Kind::Error);
}

// The display is gone: nothing that talks to it may run any more, so the game
// ends from here with the settings saved (or left as they were).
void OnDisplayLost() {
    Tarnwick::ExceptionLog& log = Tarnwick::ExceptionLog::GetInstance();
    std::string saved = "the settings file was left as it was";
    try {
        Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
        if (settings.IsLoaded()) {
            settings.Save();
            saved = "the settings were saved";
        }
    } catch (...) {}
    log.LogWarning("The connection to the display was lost; the game ends at once and " + saved, __FILE__,
                   TARNWICK_STAMP, __LINE__);
    log.Flush();
}

// After a failure the engine is taken down as Shutdown would, so that nothing
// is left half-running for the exit.
void ShutdownAfterFailure() {
    try {
        GameEngine::GetInstance().Shutdown();
    } catch (...) {}
}
} // namespace

void StartUp::CreateGuard(const std::string& commandLine) { SingleInstanceGuard::Create(commandLine); }

int StartUp::WinMain(const std::string& commandLine) {
    Main(CommandLine::Split(commandLine));
    return 0;
}

void StartUp::OpenGameFiles(int language) {
    LocaleFolders::SetChosen(language);
    Tarnwick::Stream::AddSearchDirectory("Data");
    Tarnwick::Stream::AddSearchDirectory(LocaleFolders::GetChosenFolder() + "/Data");
    Tarnwick::Stream::AddAlternativeExtension("xml");
    Tarnwick::TextResourceReader::GetInstance().Load("Text/locatedTexts.xml");
}

void StartUp::Main(const std::vector<std::string>& words) {
    // Boxes go to the log as well as to the screen.
    Platform::MessageBox::SetLogSink(
        [](const std::string& text) { Tarnwick::ExceptionLog::GetInstance().Trace(text); });
    ScreenSaverSwitch screenSaver;
    bool engineMade = false;
    try {
        Toolbox::SeedRandom(static_cast<uint32_t>(std::time(nullptr)));

        SingleInstanceGuard* guard = SingleInstanceGuard::GetInstance();
        if (guard && !guard->IsFirstInstance()) return;

        Platform::TerminationRequest::Install();
        Platform::DisplayLoss::Install(&OnDisplayLost, DisplayLostExitStatus);

        StartUpValues& values = StartUpValues::Get();
        values = CommandLine::Interpret(words);

        int language = LocaleFolders::Probe(values.languageIndex, &Tarnwick::Stream::FileExists);
        values.languageIndex = language;
        screenSaver.SwitchOff();
        OpenGameFiles(language);

        GameEngine& engine = GameEngine::GetInstance();
        engineMade = true;
        if (engine.Init()) {
            // Taken back from the libraries that opened displays of their own.
            Platform::DisplayLoss::Install(&OnDisplayLost, DisplayLostExitStatus);
            engine.Run();
            engine.Shutdown();
        }
        screenSaver.Restore();
        return;
    } catch (...) {
        ShowError(screenSaver, ErrorText::Of(std::current_exception()));
    }
    if (engineMade) ShutdownAfterFailure();
}

} // namespace Build
