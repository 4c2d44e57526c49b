/*
 * Loads the construction phase icons from XML and carries them through saves, in one map keyed by
 * build step. Read gives the map to the XML reader as its owner, and OnIcon fetches it back from
 * there to store the record built from one element. SerializeMap and Serialize make the same calls
 * for reading and writing, so their order is the save layout.
 */
#include "UI/Interface/ControlBar/FloorStateViewInfo.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build::BuildingConstruction {

// An entry's index is the VisualProgress value stored for it ("bottomToTop" gives 2), so the order
// must follow the enum.
const char* const VisualProgressNames[] = {"instantantly", "topToBottom", "bottomToTop", "end"};

namespace {
// The least bytes of a saved record without marks: two ints and two empty strings.
constexpr uint64_t RecordBytes = 4 + 4 + 4 + 4 + 4;

Tarnwick::ZobrelItem* OnIcon(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                             Tarnwick::Zobrel::AttributeMap& attributes) {
    FloorStateViewInfo info;
    info.buildStep = Toolbox::GetEnumFromString(BuildStepNames, attributes["build_step"]);
    info.image1 = attributes["image1"];
    info.image2 = attributes["image2"];
    info.visualProgress = Toolbox::GetEnumFromString(VisualProgressNames, attributes["visualProgress"]);
    (*reader->GetOwner<FloorStateViewInfo::IconMap>())[info.buildStep] = info;
    return nullptr;
}
} // namespace

void FloorStateViewInfo::Serialize(Tarnwick::Serializer& s) {
    s.Mark("FloorStateViewInfo");
    s.SerializeInt(buildStep);
    s.ReadWriteString(image1);
    s.ReadWriteString(image2);
    s.SerializeInt(visualProgress);
    s.Mark("FloorStateViewInfoEnd");
}

void FloorStateViewInfo::Read(const std::string& fileName, IconMap& icons) {
    Tarnwick::Zobrel reader(&icons);
    reader.RegisterHandler("BUILD_STEP_ICON").function = &OnIcon;
    reader.Read(fileName);
}

void FloorStateViewInfo::SerializeMap(Tarnwick::Serializer& s, IconMap& icons) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(icons.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [step, info] : icons) {
            int32_t key = step;
            s.SerializeInt(key);
            info.Serialize(s);
        }
    } else {
        // The count was just read from the save, so it is checked before the old icons are
        // cleared. At 4 + 20 bytes an entry, 10 entries ask for 240.
        s.RequireCount(count, 4 + RecordBytes, "build step icons");
        icons.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t key = 0;
            s.SerializeInt(key);
            FloorStateViewInfo info;
            info.Serialize(s);
            icons[key] = info;
        }
    }
    s.Mark("EndMapCollection");
}

} // namespace Build::BuildingConstruction
