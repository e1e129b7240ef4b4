#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteAsset;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts, by method: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: the corner, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180: the edge, 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

// A sprite or a plain colour in the object's rectangle: simple (stretched), sliced (the sprite's
// border kept at its size, the middle stretched), tiled (repeated at the sprite's size, the border
// kept) or filled (a part of it shown, by fillAmount, along a direction or round a centre).
// One sprite pixel is one canvas unit. `gray` and the material parameters are for the renderer.
// In files the type is "imageType" ("type" names the component).
class Image final : public Graphic {
public:
    // Resource path of the sprite ("Sprite/Icon/icon_gold"), empty for a plain colour.
    const std::string& sprite() const { return spritePath_; }
    // Loads the sprite through the engine's resource store; an unknown path leaves the image plain.
    void SetSprite(const std::string& path);
    void SetSprite(std::shared_ptr<const SpriteAsset> sprite);
    const SpriteAsset* spriteAsset() const { return sprite_.get(); }

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; SetVerticesDirty(); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; SetVerticesDirty(); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; SetVerticesDirty(); }
    // 0..1 (values outside are clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; SetVerticesDirty(); }
    // Sliced and tiled: whether the middle part is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; SetVerticesDirty(); }
    // Simple and filled: keep the sprite's proportions inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; SetVerticesDirty(); }

    // The grey look (drawn desaturated).
    bool gray() const { return gray_; }
    void SetGray(bool gray) { gray_ = gray; }
    // The renderer's material for this image: empty for the plain one; kHoleMaterial cuts a round
    // hole out of the image, with the parameters "_Center" (screen pixels from the lower-left),
    // "_Radius" (pixels) and "_StartTime" (seconds since the scene loaded, when it opened).
    static constexpr const char* kHoleMaterial = "UI/Hole";
    const std::string& material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }
    // Per-image material parameters for the renderer, by name.
    const std::map<std::string, glm::vec4>& materialParameters() const { return materialParameters_; }
    void SetMaterialParameter(const std::string& name, const glm::vec4& value) { materialParameters_[name] = value; }
    void ClearMaterialParameters() { materialParameters_.clear(); }

    // Sizes the rectangle to the sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

protected:
    void PopulateMesh(std::vector<UiQuad>& quads) override;

private:
    void PopulateSimple(std::vector<UiQuad>& quads, const glm::vec4& rect) const;
    void PopulateSliced(std::vector<UiQuad>& quads, const glm::vec4& rect) const;
    void PopulateTiled(std::vector<UiQuad>& quads, const glm::vec4& rect) const;
    void PopulateFilled(std::vector<UiQuad>& quads, const glm::vec4& rect) const;
    glm::vec4 AspectFitted(const glm::vec4& rect) const;

    std::string spritePath_;
    std::shared_ptr<const SpriteAsset> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    bool gray_ = false;
    std::string material_;
    std::map<std::string, glm::vec4> materialParameters_;
};

}  // namespace engine
