/*
 * Keeps one state per pointer id and drives it through press, movement and release, calling
 * handler components found by dynamic cast on the hit object or its parents. OnWindowEvent records
 * the position and passes the state to Down, Move or Up, which ray-cast, refresh hover, then run
 * the press, drag and click callbacks. Down picks the press and drag targets that Move and Up
 * later use, so it has to come first. Those targets are kept as references and locked again around
 * callbacks, because a handler may destroy an object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Registration {
    Engine* engine;
    std::weak_ptr<EventSystem> system;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> all;
    return all;
}

// The first component from `object` up through its parents that handles H, and its object.
template <class H>
std::pair<GameObject*, H*> FindHandler(GameObject* object) {
    // A null object skips the loop and gives a null pair. A handler that is disabled or inactive
    // is passed over, so the event can reach one higher up.
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled())
                return {o, h};
    return {nullptr, nullptr};
}

template <class H>
H* HandlerOn(GameObject* object) {
    if (!object)
        return nullptr;
    // The search may climb to a parent, so the result counts only when it was found on the object
    // itself. This keeps an event meant for one chosen object from reaching its parents.
    auto [found, handler] = FindHandler<H>(object);
    return found == object ? handler : nullptr;
}

// The rectangle is x, y, width, height and all its edges count as inside: {0, 0, 10, 10} holds
// (10, 10).
bool Inside(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

// The object that takes enter and exit: the first one up from the hit that handles them, else the hit.
GameObject* HoverTarget(GameObject* hit) {
    GameObject* handler = FindHandler<PointerEnterHandler>(hit).first;
    return handler ? handler : hit;
}

// An object marked destroyed may still be kept alive by a shared pointer, so it is treated as gone
// here too.
GameObject* Lock(const GameObjectRef& ref) {
    auto object = ref.lock();
    return object && !object->destroyed() ? object.get() : nullptr;
}

// Calls `visit` with every ray-cast target under a screen point, top-most first, until it returns false.
// `fresh`: lay each canvas out first; otherwise use its last layout.
template <class Visit>
void VisitHits(glm::vec2 screen, Canvas* only, bool fresh, Visit&& visit) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if ((only && canvas != only) || !canvas->inputEnabled)
            continue;
        const auto& elements = fresh ? canvas->elements() : canvas->lastLayout();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g || !g->raycastTarget || (e->screenClip && !Inside(*e->screenClip, screen)))
                continue;
            // The w of 1 makes this a point, so the translation in the matrix applies to it as
            // well.
            const glm::vec2 local(e->fromScreen * glm::vec4(screen, 0.0f, 1.0f));
            // The graphic's own test runs only after its rectangle contains the point, and `visit`
            // only after both. The return leaves both loops, so lower canvases are not tried
            // either.
            if (Inside(e->localRect, local) && g->IsRaycastLocationValid(local) && !visit(g))
                return;
        }
    }
}

}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    auto& all = Registrations();
    // Dead entries go first: a new engine could sit at the address of an old one, and matching
    // that entry would dereference an empty pointer below.
    std::erase_if(all, [](const Registration& r) { return r.system.expired(); });
    for (const Registration& r : all)
        if (r.engine == &engine)
            return *r.system.lock();
    // The engine's listener owns the system: it goes when the engine does.
    auto system = std::make_shared<EventSystem>(engine);
    // The list holds a weak reference only, so it does not keep the system alive once the listener
    // is gone.
    all.push_back({&engine, system});
    engine.SetPointerListener([system](const WindowEvent& event) { system->OnWindowEvent(event); });
    return *system;
}

EventSystem& EventSystem::Current() {
    return Of(Engine::Current());
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen, Canvas* only) const {
    std::vector<Graphic*> hits;
    VisitHits(screen, only, true, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    Graphic* top = nullptr;
    // Returning false at the first hit stops the walk, and the first hit is the top-most.
    VisitHits(screen, nullptr, true, [&](Graphic* g) {
        top = g;
        return false;
    });
    return top;
}

Graphic* EventSystem::RaycastThisFrame(glm::vec2 screen) {
    // One layout for all the pointer events of a frame: they arrive together at its start.
    if (layoutFrame_ != engine_.time().frameCount()) {
        // The counter starts at the largest value, so the first call lays out. Later calls in the
        // same frame reuse that layout, so changes made by a handler do not show up here until the
        // next frame.
        for (Canvas* canvas : Canvas::ActiveCanvases())
            canvas->UpdateLayout();
        layoutFrame_ = engine_.time().frameCount();
    }
    Graphic* top = nullptr;
    VisitHits(screen, nullptr, false, [&](Graphic* g) {
        top = g;
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Pointer entries are not erased on release, so the last position is still there to test. A
    // pointer that has sent no event yet is over nothing.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && Raycast(it->second.data.position) != nullptr;
}

bool EventSystem::primaryPointerDownThisFrame() const {
    return primaryDownFrame_ == engine_.time().frameCount();
}

glm::vec2 EventSystem::primaryPressPosition() const {
    auto it = pointers_.find(0);
    return it != pointers_.end() ? it->second.data.pressPosition : glm::vec2(0.0f);
}

std::map<int, glm::vec2> EventSystem::pressedPointers() const {
    std::map<int, glm::vec2> out;
    for (const auto& [id, state] : pointers_)
        if (state.down)
            out[id] = state.data.position;
    return out;
}

void EventSystem::OnWindowEvent(const WindowEvent& event) {
    if (event.kind != WindowEvent::Kind::PointerDown && event.kind != WindowEvent::Kind::PointerMove &&
        event.kind != WindowEvent::Kind::PointerUp)
        return;
    // A first event creates the entry. References into a std::map stay valid when others are
    // inserted, so `state` survives a handler that brings in another pointer id.
    PointerState& state = pointers_[event.pointerId];
    state.data.pointerId = event.pointerId;
    // The delta needs the old position, so it is taken before the position is overwritten: from
    // (10, 10) to (13, 14) it is (3, 4).
    state.data.delta = event.position - state.data.position;
    state.data.position = event.position;
    if (event.kind == WindowEvent::Kind::PointerDown) {
        if (state.down)
            Up(state);  // a press we never saw end
        // The distance from where the pointer was last seen to the new press is not a movement, so
        // it is cleared.
        state.data.delta = glm::vec2(0.0f);
        Down(state);
    } else if (event.kind == WindowEvent::Kind::PointerMove) {
        // Movement of a pointer that is not down updates its position and delta but sends no
        // events, hover included.
        if (state.down)
            Move(state);
    } else if (state.down) {
        Up(state);
    }
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hit) {
    GameObject* hovered = Lock(state.hovered);
    if (hovered == hit)
        return;
    // The exit handler sees the old object in the event data and the enter handler the new one. A
    // hovered object destroyed meanwhile locks to null and gets no exit.
    state.data.hovered = hovered;
    if (auto* exit = HandlerOn<PointerExitHandler>(hovered))
        exit->OnPointerExit(state.data);
    state.hovered = hit ? GameObjectRef(hit->shared_from_this()) : GameObjectRef();
    state.data.hovered = hit;
    if (auto* enter = HandlerOn<PointerEnterHandler>(hit))
        enter->OnPointerEnter(state.data);
}

void EventSystem::Down(PointerState& state) {
    state.down = true;
    state.moved = false;
    state.data.dragging = false;
    state.data.pressPosition = state.data.position;
    if (state.data.pointerId == 0)
        primaryDownFrame_ = engine_.time().frameCount();
    Graphic* graphic = RaycastThisFrame(state.data.position);
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    state.data.raycastHit = hit;
    // The object that takes enter and exit is the first one up from the hit that handles them.
    UpdateHover(state, HoverTarget(hit));
    // The press goes to the nearest down handler, else to the nearest click handler, so an object
    // that handles only clicks can still be clicked. The drag target is looked up separately and
    // may be another object.
    auto [downObject, down] = FindHandler<PointerDownHandler>(hit);
    GameObject* pressed = downObject ? downObject : FindHandler<PointerClickHandler>(hit).first;
    GameObject* dragged = FindHandler<DragHandler>(hit).first;
    state.pressed = pressed ? GameObjectRef(pressed->shared_from_this()) : GameObjectRef();
    state.dragged = dragged ? GameObjectRef(dragged->shared_from_this()) : GameObjectRef();
    // Both targets are in the event data before the down handler runs, so it can read them.
    state.data.pressed = pressed;
    state.data.dragged = dragged;
    if (down)
        down->OnPointerDown(state.data);
}

void EventSystem::Move(PointerState& state) {
    Graphic* graphic = RaycastThisFrame(state.data.position);
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    state.data.raycastHit = hit;
    UpdateHover(state, HoverTarget(hit));
    GameObject* dragged = Lock(state.dragged);
    state.data.dragged = dragged;
    if (!dragged)
        return;
    // Distance is measured straight from the press, not along the path: from (100, 100) to (106,
    // 108) is exactly 10 and begins the drag. Without a drag target this is not reached, and a
    // long movement can still end in a click.
    if (!state.data.dragging && glm::length(state.data.position - state.data.pressPosition) >= kDragThreshold) {
        state.data.dragging = true;
        // A drag that another object takes ends the press without a click.
        GameObject* pressed = Lock(state.pressed);
        if (pressed && pressed != dragged) {
            state.data.pressed = pressed;
            if (auto* up = HandlerOn<PointerUpHandler>(pressed))
                up->OnPointerUp(state.data);
            // With the reference cleared, Up finds no pressed object and sends neither a second up
            // nor a click. When one object takes both press and drag, it keeps its press and gets
            // its up on release.
            state.pressed.reset();
        }
        state.data.pressed = Lock(state.pressed);
        if (auto* drag = HandlerOn<DragHandler>(dragged))
            drag->OnBeginDrag(state.data);
    }
    // The first drag call follows the begin call within the same event. The target is locked again
    // because the begin handler may have destroyed it.
    if (state.data.dragging)
        if (auto* drag = HandlerOn<DragHandler>(Lock(state.dragged)))
            drag->OnDrag(state.data);
}

void EventSystem::Up(PointerState& state) {
    // Cleared before any callback, so pressedPointers no longer lists this pointer when handlers
    // ask.
    state.down = false;
    Graphic* graphic = RaycastThisFrame(state.data.position);
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    state.data.raycastHit = hit;
    GameObject* pressed = Lock(state.pressed);
    state.data.pressed = pressed;
    if (auto* up = HandlerOn<PointerUpHandler>(pressed))
        up->OnPointerUp(state.data);
    // The up handler may have destroyed the object, so it is locked again before the click.
    pressed = Lock(state.pressed);
    // The release need not hit the same graphic as the press, only one whose nearest click handler
    // is the pressed object. Pressing a button's label and releasing on its background still
    // clicks.
    if (pressed && !state.data.dragging && FindHandler<PointerClickHandler>(hit).first == pressed)
        if (auto* click = HandlerOn<PointerClickHandler>(pressed))
            click->OnPointerClick(state.data);
    if (state.data.dragging)
        if (auto* drag = HandlerOn<DragHandler>(Lock(state.dragged)))
            drag->OnEndDrag(state.data);
    // Reset after the callbacks, so the up and end-drag handlers can still see that a drag was
    // under way.
    state.data.dragging = false;
    state.pressed.reset();
    state.dragged.reset();
    // Touch and mouse alike: a released pointer leaves what it was over.
    UpdateHover(state, nullptr);
}

}  // namespace engine
