#pragma once
// Program-wide objects that a test changes, put back as they were when it
// ends: the settings, the text resources and the files' search paths. Each
// lives as long as the test's change should.
#include <memory>
#include <string>
#include "Settings.h"
#include "TestFiles.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

// Settings of the test's own in the program's place: read from the text
// given, in a folder of their own, which goes with them.
class ScopedSettings {
public:
    explicit ScopedSettings(const std::string& text = "<SETTINGS/>") {
        dir.Write("Settings.xml", text);
        previous = Tarnwick::Settings::Exchange(std::make_unique<Tarnwick::Settings>(dir.File("Settings.xml")));
    }
    ~ScopedSettings() { Tarnwick::Settings::Exchange(std::move(previous)); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    Tarnwick::Settings* operator->() const { return &Tarnwick::Settings::GetInstance(); }

private:
    TestFiles::TempDir dir;
    std::unique_ptr<Tarnwick::Settings> previous;
};

// Text resources of the test's own in the program's place, empty until it loads some.
class ScopedTexts {
public:
    ScopedTexts()
        : previous(Tarnwick::TextResourceReader::Exchange(std::make_unique<Tarnwick::TextResourceReader>())) {}
    ~ScopedTexts() { Tarnwick::TextResourceReader::Exchange(std::move(previous)); }
    ScopedTexts(const ScopedTexts&) = delete;
    ScopedTexts& operator=(const ScopedTexts&) = delete;

    Tarnwick::TextResourceReader* operator->() const { return &Tarnwick::TextResourceReader::GetInstance(); }

private:
    std::unique_ptr<Tarnwick::TextResourceReader> previous;
};

// The files' search folders and alternative extensions as they were.
class ScopedSearchPaths {
public:
    ScopedSearchPaths() = default;
    ~ScopedSearchPaths() { Tarnwick::Stream::SetSearchPaths(previous); }
    ScopedSearchPaths(const ScopedSearchPaths&) = delete;
    ScopedSearchPaths& operator=(const ScopedSearchPaths&) = delete;

private:
    const Tarnwick::Stream::SearchPaths previous = Tarnwick::Stream::GetSearchPaths();
};
