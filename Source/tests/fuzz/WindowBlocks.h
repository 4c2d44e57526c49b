#pragma once
// The blocks of a level's save that only a window reads: the camera, the
// selection marks, the scene and the input modes. The camera and the marks are
// transferred field by field as the game does; the scene (the building's
// floors, rooms and legos, the weather, the zones) and the input modes are
// kept as bytes up to their closing marks and written back unchanged.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "Core/Save/GameSerializer.h"
#include "Tools/Toolbox.h"

namespace FuzzChecks::GameSaveCase {

using Build::GameSerializer;

// The bytes of a block from where it stands to the `count`th closing mark of
// that name, the mark included; marks off, the block has no end to find.
inline void TransferUntilMark(GameSerializer& s, std::vector<uint8_t>& bytes, const char* mark, int count = 1) {
    if (!s.IsReading()) {
        if (!bytes.empty()) s.ReadWrite(bytes.data(), bytes.size());
        return;
    }
    if (!s.AreMarksEnabled()) s.Refuse(std::string("A block without marks before \"") + mark + "\"");
    const uint32_t hash = Toolbox::HashString(mark);
    bytes.clear();
    for (int found = 0; found < count;) {
        uint8_t byte = 0;
        s.ReadWrite(&byte, 1);
        bytes.push_back(byte);
        uint32_t last = 0;
        if (bytes.size() >= 4) std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
        if (bytes.size() >= 4 && last == hash) ++found;
    }
}

struct WindowBlocks {
    // The camera: its placeholders, floor, view and the views' poses, as read.
    static constexpr int32_t CameraCount = 10;
    std::array<uint8_t, 40> placeholders{};
    int16_t reserved = 0, floor = 0;
    int32_t camera = 0;
    std::array<float, CameraCount * 7> poses{};
    bool moved = false;
    // The selection marks: the crew and the marked actors.
    static constexpr uint64_t SavedMarkBytes = 5;
    int16_t selectedCrew = 0;
    std::vector<std::pair<Tarnwick::BaseActor*, bool>> marks;
    std::vector<uint8_t> scene, modes;

    void Camera(GameSerializer& s) {
        s.Mark("GameCamera");
        s.ReadWrite(placeholders.data(), placeholders.size());
        s.ReadWrite16(reserved);
        s.ReadWrite16(floor);
        s.SerializeInt(camera);
        for (float& value : poses) s.SerializeInt(value);
        if (s.IsReading() && (camera < 0 || camera >= CameraCount))
            s.Refuse("The camera view " + std::to_string(camera) + ", which is no view,");
        s.SerializeByte(moved);
        s.Mark("EndGameCamera");
    }
    void SelectionMarks(GameSerializer& s) {
        s.Mark("SelectionMark");
        s.ReadWrite16(selectedCrew);
        uint32_t count = uint32_t(marks.size());
        s.SerializeInt(count);
        if (s.IsReading()) {
            s.RequireCount(count, SavedMarkBytes, "selection marks");
            // Reserved first: the entries' actor slots are filled when the stream closes.
            marks.assign(count, {nullptr, false});
        }
        for (auto& [actor, big] : marks) {
            s.SerializeActorRef(actor);
            s.SerializeByte(big);
        }
        s.Mark("SelectionMarkEnd");
    }
    void Scene(GameSerializer& s) { TransferUntilMark(s, scene, "EndGameScene"); }
    // The modes in slot order; the last five place items, and each closes on the placement's mark.
    void InputModes(GameSerializer& s) { TransferUntilMark(s, modes, "EndInputManagerPlaceFixedSizeItem", 5); }
};

} // namespace FuzzChecks::GameSaveCase
