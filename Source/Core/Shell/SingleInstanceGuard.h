#pragma once
#include <memory>
#include <string>

namespace Platform {
class SingleInstance;
}

namespace Build {

// Keeps a second copy of the game from running beside the first. Made once,
// before the start-up runs, and released at program exit. A later start hands
// its command line to the running game and ends; the running game takes the
// hand-over on its own thread and leaves itself unchanged.
class SingleInstanceGuard {
public:
    static constexpr const char* Name = "{180E4762-E89B-4c60-8482-2A0FC123A6C6}";

    // The program-wide guard, made with the process's command line.
    static void Create(const std::string& commandLine);
    // Null until Create ran.
    static SingleInstanceGuard* GetInstance();

    SingleInstanceGuard(const std::string& name, const std::string& commandLine);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    bool IsFirstInstance() const;
    // In the running game: true and the command line of a later start since the last call.
    bool TakeHandOver(std::string& commandLine);

private:
    std::unique_ptr<Platform::SingleInstance> m_instance;
};

} // namespace Build
