#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build::BuildingConstruction {

// How the picture of a construction phase grows with its progress.
enum VisualProgress : int32_t { ProgressInstantly = 0, ProgressTopToBottom = 1, ProgressBottomToTop = 2 };
// The names in data files, ended by "end".
extern const char* const VisualProgressNames[];

// The pictures of one construction phase: its image (for "not_started", that
// of floors below ground in neither rock nor water), a second one (for
// "not_started", that of floors at or above ground) and how the phase's
// picture grows. Images of the imageset "Advisors".
struct FloorStateViewInfo {
    static constexpr const char* FileName = "Data/Configuration/BuildStepIcons.xml";
    static constexpr const char* ImagesetName = "Advisors";
    using IconMap = std::map<int32_t, FloorStateViewInfo>;

    int32_t buildStep = 0;
    std::string image1;
    std::string image2;
    int32_t visualProgress = ProgressInstantly;

    // "FloorStateViewInfo", step, image1, image2, progress, "FloorStateViewInfoEnd".
    void Serialize(Tarnwick::Serializer& serializer);

    // BUILD_STEP_ICON elements: a later one of the same step replaces the
    // earlier; a step or progress outside its table is the conversion error.
    static void Read(const std::string& fileName, IconMap& icons);
    // "MapCollection", count, per entry the step then the record, "EndMapCollection".
    // The count is checked against the bytes left.
    static void SerializeMap(Tarnwick::Serializer& serializer, IconMap& icons);
};

} // namespace Build::BuildingConstruction
