#include "Mechanics/Projects/TutorialHandler.h"
#include "Tools/Zobrel.h"

namespace Build {
namespace Tutorial {

void Handler::ReadTutorialFile(const std::string& file) {
    m_file = file;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("TUTORIAL").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                     Tarnwick::Zobrel::AttributeMap& attributes) {
        r->GetOwner<Handler>()->m_saveName = attributes["save"];
        return static_cast<Tarnwick::ZobrelItem*>(nullptr);
    };
    reader.Read(file);
}

} // namespace Tutorial
} // namespace Build
