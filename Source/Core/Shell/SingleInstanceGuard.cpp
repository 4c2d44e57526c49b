/*
 * Holds the program's single guard in a function-local static and passes its questions on to the
 * platform's SingleInstance.
 */
#include "Core/Shell/SingleInstanceGuard.h"
#include "SingleInstance.h"

namespace Build {

namespace {
std::unique_ptr<SingleInstanceGuard>& Instance() {
    static std::unique_ptr<SingleInstanceGuard> guard;
    return guard;
}
} // namespace

void SingleInstanceGuard::Create(const std::string& commandLine) {
    // A repeated call keeps the first guard and ignores the new command line.
    if (!Instance()) Instance() = std::make_unique<SingleInstanceGuard>(Name, commandLine);
}

SingleInstanceGuard* SingleInstanceGuard::GetInstance() { return Instance().get(); }

SingleInstanceGuard::SingleInstanceGuard(const std::string& name, const std::string& commandLine)
    : m_instance(std::make_unique<Platform::SingleInstance>(name, commandLine)) {}

// Defined here because the header only declares SingleInstance, and deleting it needs the full
// type.
SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::IsFirstInstance() const { return m_instance->IsFirstInstance(); }

bool SingleInstanceGuard::TakeHandOver(std::string& commandLine) { return m_instance->TakeHandOver(commandLine); }

} // namespace Build
