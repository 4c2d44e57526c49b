#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Placeables/IPlacablePlanGraphics.h"

namespace Build {

class IPlanMesh;

// Plan graphics drawn as one of two meshes over the footprint, one where the
// place is valid and one where it is not, each stretched to the footprint
// when its flag says so. The meshes come from the site's scene.
class IPlacablePlanGraphicsMesh : public IPlacablePlanGraphics {
public:
    static constexpr const char* DefaultValidMesh = "Sector05.mesh";
    static constexpr const char* DefaultNotValidMesh = "Sector06.mesh";
    // Above the floor, in world units.
    static constexpr float Height = 0.1f;

    // Empty names take the defaults; both meshes are made at once.
    IPlacablePlanGraphicsMesh(int32_t layer, bool lowered, const std::string& validMesh, bool scaleValid,
                              const std::string& notValidMesh, bool scaleNotValid);
    IPlacablePlanGraphicsMesh(const IPlacablePlanGraphicsMesh& other);
    ~IPlacablePlanGraphicsMesh() override;
    // Of the kind and layer, with the default names and no meshes until read.
    static std::unique_ptr<IPlacablePlanGraphicsMesh> CreateForLoading(int32_t kind, int32_t layer);

    bool Show(IPlacable& item) override;
    void Hide(IPlacable& item) override;
    // Places and scales the meshes; answers whether the valid one shows.
    bool Update(IPlacable& item) override;
    // A quarter turn of both meshes.
    void Rotate() override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    std::unique_ptr<IPlacablePlanGraphics> Clone() const override;

    const std::string& GetValidMeshName() const { return m_validName; }
    const std::string& GetNotValidMeshName() const { return m_notValidName; }
    bool ScalesValidMesh() const { return m_scaleValid; }
    bool ScalesNotValidMesh() const { return m_scaleNotValid; }

private:
    IPlacablePlanGraphicsMesh(int32_t kind, int32_t layer);
    void MakeMeshes();

    std::string m_validName;
    bool m_scaleValid = false;
    std::string m_notValidName;
    bool m_scaleNotValid = false;
    std::unique_ptr<IPlanMesh> m_validMesh;
    std::unique_ptr<IPlanMesh> m_notValidMesh;
};

} // namespace Build
