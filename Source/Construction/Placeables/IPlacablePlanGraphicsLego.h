#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Placeables/IPlacablePlanGraphics.h"

namespace Build {

// Plan graphics drawn as a preview component on the lego cell of every
// footprint cell of its layer: one component where the place is valid,
// another where it is not.
class IPlacablePlanGraphicsLego : public IPlacablePlanGraphics {
public:
    static constexpr LegoComponentType DefaultValid = 211;
    static constexpr LegoComponentType DefaultNotValid = 213;
    // What the preview is set with besides the component.
    static constexpr int32_t PreviewTag = 38;

    IPlacablePlanGraphicsLego(int32_t kind, int32_t layer, bool lowered, LegoComponentType valid = DefaultValid,
                              LegoComponentType notValid = DefaultNotValid);

    bool Show(IPlacable& item) override;
    // Cancels the previews of the footprint.
    void Hide(IPlacable& item) override;
    bool Update(IPlacable& item) override;
    void Rotate() override {}
    void Serialize(Tarnwick::Serializer& serializer) override;
    std::unique_ptr<IPlacablePlanGraphics> Clone() const override;

    LegoComponentType GetValidComponent() const { return m_valid; }
    LegoComponentType GetNotValidComponent() const { return m_notValid; }

private:
    void CancelPreviews(IPlacable& item) const;

    LegoComponentType m_valid;
    LegoComponentType m_notValid;
};

} // namespace Build
