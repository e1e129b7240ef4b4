/*
 * Fits a canvas to the screen and flattens the objects below it into a list of elements in drawing
 * order. A layout fits the canvas first, because the matrices start from its transform, and then
 * walks the tree, handing each parent's screen matrix and clip down to its children. Enabled
 * canvases stand in one list shared by the whole program, from which the active ones are picked
 * and sorted.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Read from right to left: a point is scaled, then rotated, then moved.
glm::mat4 LocalMatrix(const glm::vec2& position, float z, const Transform& t) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(position, z)) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// Rectangles that do not meet give a size of 0 rather than a negative one: (0, 0, 10, 10) and (20,
// 0, 5, 5) give (20, 0, 0, 5).
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return glm::vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The box round a local rectangle after a transform, x, y, w, h.
glm::vec4 BoundsOf(const glm::mat4& m, const glm::vec4& r) {
    // Starting from the infinities lets the first corner set both bounds. All four corners are
    // needed because a rotation can make any of them the outermost.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return glm::vec4(lo, hi - lo);
}

}  // namespace

float Canvas::scaleFactor() const {
    const glm::vec2 screen = screenSize();
    // A size of zero has no usable logarithm, and canvasSize() divides by this result, so such
    // sizes give 1.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 1080 x 1920 and a screen of 2160 x 1920, byWidth is 1 and byHeight 0: a
    // match of 0 gives 2, a match of 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::screenSize() const {
    // Without an engine the screen equals the reference, which makes the scale 1.
    if (!Engine::HasCurrent())
        return referenceResolution;
    return glm::vec2(Engine::Current().platform().window().size());
}

glm::vec2 Canvas::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen) {
    return glm::vec2(rect.worldToLocalMatrix() * glm::vec4(screen, 0.0f, 1.0f));
}

// Tests in the rectangle's own space, so a rotated one is hit by its true shape and not by its
// bounding box. Points on the edges count as inside.
bool Canvas::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    const glm::vec2 p = ScreenPointToLocalPointInRectangle(rect, screen);
    const glm::vec4 r = rect.rect();
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

glm::vec4 Canvas::ScreenRect(const RectTransform& rect) {
    return BoundsOf(rect.localToWorldMatrix(), rect.rect());
}

void Canvas::Awake() {
    EventSystem::Of(Engine::Current());
}

void Canvas::OnEnable() {
    FitToScreen();
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& all = EnabledCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases())
        if (c->isActiveAndEnabled())
            out.push_back(c);
    // The sort must be stable to keep canvases of equal sortingOrder in the order they were
    // enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void Canvas::FitToScreen() {
    const float scale = scaleFactor();
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    if (RectTransform* rect = gameObject().rectTransform()) {
        // With both anchors on one point, sizeDelta is the full size. A 2160 x 3840 screen with
        // the default settings gives a scale of 2, a size of 1080 x 1920 units and a centre at
        // (1080, 1920) pixels.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
        rect->sizeDelta = canvasSize();
        rect->anchoredPosition = screenSize() * 0.5f;
    } else {
        transform().SetLocalPosition(glm::vec3(screenSize() * 0.5f, 0.0f));
    }
}

void Canvas::UpdateLayout() {
    FitToScreen();
    elements_.clear();
    const glm::mat4 parentToScreen =
        gameObject().parent() ? gameObject().parent()->transform().localToWorldMatrix() : glm::mat4(1.0f);
    LayoutTree(gameObject(), parentToScreen, std::nullopt);
}

const std::vector<CanvasElement>& Canvas::elements() {
    UpdateLayout();
    return elements_;
}

void Canvas::LayoutTree(GameObject& object, const glm::mat4& parentToScreen, const std::optional<glm::vec4>& clip) {
    const Transform& t = object.transform();
    glm::mat4 local(1.0f);
    glm::vec4 rect(0.0f);
    if (const RectTransform* r = object.rectTransform()) {
        rect = r->rect();
        local = LocalMatrix(glm::vec2(r->localPosition()), r->localPosition().z, t);
    } else {
        local = LocalMatrix(glm::vec2(t.localPosition()), t.localPosition().z, t);
    }
    const size_t index = elements_.size();
    CanvasElement& e = elements_.emplace_back();
    e.object = &object;
    e.toScreen = parentToScreen * local;
    e.fromScreen = glm::inverse(e.toScreen);
    e.localRect = rect;
    e.screenClip = clip;
    // The first enabled graphic is taken; further ones on the same object are not listed.
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyed()) {
            e.graphic = g;
            break;
        }
    std::optional<glm::vec4> childClip = clip;
    // A mask clips the children and not its own object, whose screenClip is already set. Nested
    // masks narrow the clip to their overlap, and a rotated mask clips to its bounding box.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        const glm::vec4 own = BoundsOf(e.toScreen, rect);
        childClip = clip ? Intersect(*clip, own) : own;
    }
    const glm::mat4 toScreen = e.toScreen;  // the vector may grow below
    for (const auto& child : object.children())
        if (child->activeSelf() && !child->destroyed())
            LayoutTree(*child, toScreen, childClip);
    // Goes through the index because e may dangle once children were added. An object at index 2
    // with three descendants gets 6.
    elements_[index].subtreeEnd = elements_.size();
}

}  // namespace engine
