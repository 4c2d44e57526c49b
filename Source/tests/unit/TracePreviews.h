/*
 * Remembers the latest type and kind previewed on each cell, so a test can ask what is showing
 * after a drag. Cancelling or clearing a cell forgets it, while committing leaves the entry alone.
 */
#pragma once
// A preview target that keeps what each cell previews.
#include <map>
#include <utility>
#include "Construction/Lego/LegoComponentType.h"
#include "Core/Input/ILegoPreviewTarget.h"

namespace InputTests {

class RecordingPreviews : public Build::ILegoPreviewTarget {
public:
    struct Preview {
        Build::LegoComponentType type;
        int32_t kind;
    };
    void SetPreviewComponent(const Build::GridPosition& b, int32_t, int32_t kind, Build::LegoComponentType type,
                             Build::LegoDirection) override {
        shown[b] = {type, kind};
    }
    void CancelPreview(const Build::GridPosition& b, int32_t) override { shown.erase(b); }
    void CommitPreview(const Build::GridPosition&, int32_t) override {}
    void Clear(const Build::GridPosition& b, int32_t) override { shown.erase(b); }

    // The layer is not part of the key, so previews on two layers of one cell share an entry.
    std::map<Build::GridPosition, Preview> shown;
};

} // namespace InputTests
