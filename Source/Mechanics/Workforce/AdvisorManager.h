#pragma once
#include <string>
#include "IReceiver.h"

namespace Build {

// The hireable advisors. A stand-in until the advisors are built: it knows no
// advisor (loading only notes that it was asked; the file is not read) and
// hears the level's messages without acting on them.
class AdvisorManager : public Tarnwick::IReceiver {
public:
    static constexpr const char* FileName = "Data/Configuration/Advisors.xml";

    bool IsEmpty() const { return !m_loaded; }
    void Load(const std::string&) { m_loaded = true; }
    // At level start and tear-down; a second subscribe or unsubscribe is harmless.
    void Subscribe();
    void Unsubscribe();

    void HandleMessage(const Tarnwick::Message&) override {}

private:
    bool m_loaded = false;
};

} // namespace Build
