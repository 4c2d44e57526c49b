#pragma once
#include <string>

namespace Build {

class AvailabilityRegistry;

// The bonus models. A stand-in until the workforce is built: loading only
// notes that it was asked (the file is not read), and no model is registered.
class BonusCatalog {
public:
    static constexpr const char* FileName = "Data/Configuration/BonusModel.xml";

    static BonusCatalog& GetInstance();
    // Deletes the catalogue; the next use makes a new one.
    static void DeleteInstance();

    bool IsLoaded() const { return m_loaded; }
    void Load(const std::string&) { m_loaded = true; }
    void RegisterModels(AvailabilityRegistry&) {}

private:
    bool m_loaded = false;
};

} // namespace Build
