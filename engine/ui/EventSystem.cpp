/*
 * Flattens the trees of the active root canvases into one list, elements_, ordered from back to
 * front, then uses that list both to route pointers and to draw. Hit tests read it from the end,
 * so the topmost element answers first, while Draw reads it from the start. What each pointer
 * hovers and has pressed is kept in pointers_ between frames. For each sample ProcessPointers runs
 * Hover, then Press or Drag, then Release, and the later steps rely on the chain that Hover
 * stored. Handlers may change the tree meanwhile, so pointers keep their targets as Ref and Send
 * checks them again.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ElementPlacement.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"

namespace engine {
namespace {

// Rectangles that do not meet give a size of zero, not a negative one: spans 0..10 and 20..30 give
// x 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The handler components of one object that are live and enabled, gathered before any is called: a handler may add
// components (which would move the list being walked) or switch others off.
template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
  std::vector<Handler*> found;
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) found.push_back(h);
  return found;
}

template <class Handler>
bool HasHandler(GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The event is taken by value, so setting its target here leaves the caller's copy unchanged for
// the next recipient. A null or inactive object receives nothing.
template <class Handler, class Call>
void Send(GameObject* object, PointerEventData event, Call call) {
  if (!object || !object->activeInHierarchy()) return;
  event.target = object;
  for (Handler* handler : HandlersOn<Handler>(*object)) {
    // An earlier handler may have switched this one, or the whole element, off.
    auto* component = dynamic_cast<Component*>(handler);
    if (!component || !component->isActiveAndEnabled()) continue;
    call(*handler, event);
  }
}

// Chains run from the deepest object outwards, so the nearest ancestor with a live handler wins. A
// Ref whose object is gone yields null and is passed over.
template <class Handler>
GameObject* FirstWithHandler(const std::vector<Ref<GameObject>>& chain) {
  for (const Ref<GameObject>& ref : chain)
    if (GameObject* o = ref.get(); o && o->activeInHierarchy() && HasHandler<Handler>(*o)) return o;
  return nullptr;
}

bool InChain(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
}

}  // namespace

// For callers that require an interface to exist; current() is the variant that may return null.
EventSystem& EventSystem::Of(World& world) {
  EventSystem* events = world.GetService<EventSystem>();
  assert(events && "the world was built without an interface (EventSystem)");
  return *events;
}

EventSystem* EventSystem::current() {
  World* world = World::current();
  return world ? world->GetService<EventSystem>() : nullptr;
}

// A canvas already listed is not added twice, otherwise its whole tree would be walked and drawn
// twice.
void EventSystem::AddCanvas(Canvas& canvas) {
  for (const auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.push_back(Ref<Canvas>(&canvas));
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c.get() || c.get() == &canvas; });
}

void EventSystem::OnObjectFreed(GameObject& object) { actions_.Forget(object); }

// The layout has to come first, because the hit tests in ProcessPointers read the elements_ list
// that it builds.
void EventSystem::RoutePointers() {
  UpdateLayout();
  ProcessPointers();
}

void EventSystem::DrawInterface() { Draw(); }

void EventSystem::UpdateLayout() {
  elements_.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c.get(); });
  std::vector<Canvas*> roots;
  for (const auto& ref : canvases_)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // The sort is stable, so canvases with equal sortingOrder keep the order in which they were
  // added, and the later one is on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : roots) {
    GameObject& object = *canvas->gameObject();
    Walk(object, ElementPlacement::ForCanvas(object), 1.0f, true, nullptr);
  }
}

// Adds the object before its children, which makes list order the drawing order. The alpha,
// pointer permission and clip arrive already combined from above, and an inactive child is skipped
// with everything below it.
void EventSystem::Walk(GameObject& object, const ElementPlacement& placement, float alpha, bool pointerAllowed,
                       const Rect* clip) {
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Groups multiply down the tree; ignoreParentGroups starts afresh.
    const float own = Mathf::Clamp01(group->alpha);
    const bool allows = group->interactable && group->blocksRaycasts;
    // A group of 0.5 below an inherited 0.5 gives 0.25; with ignoreParentGroups it gives 0.5.
    alpha = group->ignoreParentGroups ? own : alpha * own;
    pointerAllowed = group->ignoreParentGroups ? allows : pointerAllowed && allows;
  }
  // Layout groups and sliders place their children: done before the children are placed, with this frame's sizes.
  if (auto* slider = object.GetComponent<Slider>(); slider && slider->enabled()) slider->UpdateVisuals();
  if (auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->enabled()) layout->LayOutIfChanged();

  Element e;
  e.object = &object;
  e.screen = placement.screen();
  e.pixelScale = placement.scale;
  e.alpha = alpha;
  e.pointerAllowed = pointerAllowed;
  // The clip is copied because the pointer may refer to the local rectangle of an enclosing Walk
  // call, which no longer exists when the list is read.
  if (clip) {
    e.clip = *clip;
    e.clipped = true;
  }
  elements_.push_back(e);

  Rect inner;
  const Rect* childClip = clip;
  auto* mask = object.GetComponent<Mask>();
  const bool masking = mask && mask->enabled();
  // The mask's own entry is already in the list with the outer clip, so only its children are cut
  // by the narrower one. The intersection serves hit tests and culling; the PushClip entry carries
  // the mask's full rectangle.
  if (masking) {
    inner = clip ? Intersect(*clip, e.screen) : e.screen;
    childClip = &inner;
    Element push;
    push.kind = Element::Kind::PushClip;
    push.screen = e.screen;
    elements_.push_back(push);
  }
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!child->activeSelf()) continue;
    Walk(*child, ElementPlacement::ForChild(placement, *child), alpha, pointerAllowed, childClip);
  }
  // Each PushClip needs its PopClip after the last child, or the siblings that follow would be
  // drawn inside this mask.
  if (masking) {
    Element pop;
    pop.kind = Element::Kind::PopClip;
    elements_.push_back(pop);
  }
}

bool EventSystem::HitTest(const Element& e, const Vec2& point, Rect& hitRect) const {
  if (e.kind != Element::Kind::Element || !e.pointerAllowed || !e.object->activeInHierarchy()) return false;
  // The clip is tested on the point itself, so a button target enlarged below still cannot be hit
  // outside its mask.
  if (e.clipped && !e.clip.Contains(point)) return false;
  bool target = false;
  hitRect = e.screen;
  for (const auto& c : e.object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) target = true;
    if (auto* b = dynamic_cast<Button*>(c.get())) {
      // Small buttons still get a comfortable target, centred on them.
      const Vec2 minimum = b->minimumSize * Vec2{std::abs(e.pixelScale.x), std::abs(e.pixelScale.y)};
      const Vec2 size{std::max(hitRect.width, minimum.x), std::max(hitRect.height, minimum.y)};
      const Vec2 center = hitRect.center();
      hitRect = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
      target = true;
    }
    // A check box's whole rectangle answers, its label beside the box included.
    if (dynamic_cast<Toggle*>(c.get())) target = true;
  }
  return target && hitRect.Contains(point);
}

// Rebuilds the layout before looking, so the answer reflects changes made since the last frame
// step.
GameObject* EventSystem::RaycastTopmost(const Vec2& point) {
  UpdateLayout();
  Rect hit;
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (HitTest(*it, point, hit)) return it->object;
  return nullptr;
}

void EventSystem::RaycastAll(const Vec2& point, std::vector<GameObject*>& out) {
  out.clear();
  UpdateLayout();
  Rect hit;
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (HitTest(*it, point, hit)) out.push_back(it->object);
}

bool EventSystem::IsPointerOverElement(int pointerId) const { return hoveredElement(pointerId) != nullptr; }

// Answers from the last hit stored for this pointer without casting again. An unknown id, or an
// element that has since become inactive or gone, gives null.
GameObject* EventSystem::hoveredElement(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) {
      GameObject* o = p.hit.get();
      return o && o->activeInHierarchy() ? o : nullptr;
    }
  return nullptr;
}

// The reference is good only until the next new pointer, since push_back may move the list.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer fresh;
  fresh.id = id;
  pointers_.push_back(fresh);
  return pointers_.back();
}

// Compares the old and new chains from the hit element up to the root. Moving from an icon to a
// label in the same panel sends an exit to the icon and an enter to the label, while the panel,
// being in both chains, gets neither.
void EventSystem::Hover(Pointer& pointer, GameObject* hit, const Vec2& delta) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = hit; o; o = o->parent()) chain.push_back(Ref<GameObject>(o));
  pointer.hit = Ref<GameObject>(hit);
  PointerEventData event;
  event.pointerId = pointer.id;
  event.position = pointer.position;
  event.delta = delta;
  event.pressPosition = pointer.pressPosition;
  // Exits deepest first, then enters from the outside in; the lists are copies, so callbacks may change the tree.
  const std::vector<Ref<GameObject>> old = pointer.hovered;
  // Stored before the callbacks run, so handlers that ask about this pointer already see the new
  // state.
  pointer.hovered = chain;
  for (const Ref<GameObject>& r : old)
    if (!InChain(chain, r.get()))
      Send<PointerExitHandler>(r.get(), event, [](PointerExitHandler& h, const PointerEventData& e) { h.OnPointerExit(e); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!InChain(old, it->get()))
      Send<PointerEnterHandler>(it->get(), event,
                                [](PointerEnterHandler& h, const PointerEventData& e) { h.OnPointerEnter(e); });
}

// Needs Hover to have run for this position. The three targets are looked up separately and may be
// different ancestors: a label inside a button inside a draggable panel can click the button and
// drag the panel.
void EventSystem::Press(Pointer& pointer, const Vec2& delta) {
  pointer.pressed = true;
  pointer.pressPosition = pointer.position;
  GameObject* press = FirstWithHandler<PointerDownHandler>(pointer.hovered);
  GameObject* click = FirstWithHandler<PointerClickHandler>(pointer.hovered);
  GameObject* drag = FirstWithHandler<DragHandler>(pointer.hovered);
  // Without a down handler the click target stands in, so that it still gets the pointer-up in
  // Release.
  pointer.press = Ref<GameObject>(press ? press : click);
  pointer.click = Ref<GameObject>(click);
  pointer.drag = Ref<GameObject>(drag);
  PointerEventData event{pointer.id, pointer.position, delta, pointer.pressPosition, nullptr};
  Send<PointerDownHandler>(press, event, [](PointerDownHandler& h, const PointerEventData& e) { h.OnPointerDown(e); });
}

// Movement goes to the target chosen at the press, even after the pointer has left it, so a drag
// can continue outside its element.
void EventSystem::Drag(Pointer& pointer, const Vec2& delta) {
  if (!pointer.pressed || (delta.x == 0 && delta.y == 0)) return;
  PointerEventData event{pointer.id, pointer.position, delta, pointer.pressPosition, nullptr};
  Send<DragHandler>(pointer.drag.get(), event, [](DragHandler& h, const PointerEventData& e) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& pointer, bool canceled, const Vec2& delta) {
  if (!pointer.pressed) return;
  pointer.pressed = false;
  PointerEventData event{pointer.id, pointer.position, delta, pointer.pressPosition, nullptr};
  GameObject* press = pointer.press.get();
  GameObject* click = pointer.click.get();
  // The targets are cleared before any handler runs, leaving the pointer fully released during the
  // callbacks. The early return above makes a second release do nothing.
  pointer.press.reset();
  pointer.click.reset();
  pointer.drag.reset();
  Send<PointerUpHandler>(press, event, [](PointerUpHandler& h, const PointerEventData& e) { h.OnPointerUp(e); });
  // A click needs the release over the element that was pressed (it, or something inside it, under the pointer).
  if (!canceled && click && InChain(pointer.hovered, click))
    Send<PointerClickHandler>(click, event, [](PointerClickHandler& h, const PointerEventData& e) { h.OnPointerClick(e); });
}

// All input is sampled before the first handler runs. Pointers not marked as seen by a sample are
// released and dropped at the end.
void EventSystem::ProcessPointers() {
  for (Pointer& p : pointers_) p.seen = false;
  Rect unused;
  // Reads elements_ afresh on each call, as a handler for an earlier sample may have rebuilt the
  // list through a raycast.
  auto topmost = [this, &unused](const Vec2& point) -> GameObject* {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
      if (HitTest(*it, point, unused)) return it->object;
    return nullptr;
  };

  struct Sample {
    int id;
    Vec2 position, delta;
    // A canceled touch sets up as well as canceled, so it releases without a click. Only touches
    // set lifts: the mouse goes on hovering after its button is released.
    bool down, up, canceled, lifts;
  };
  std::vector<Sample> samples;
  if (Input::mousePresent())
    samples.push_back({Input::MousePointerId, Input::mousePosition(), Input::mouseDelta(),
                       Input::GetMouseButtonDown(Input::LeftButton), Input::GetMouseButtonUp(Input::LeftButton), false,
                       false});
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.fingerId < 0) continue;  // the mouse's own touch: the mouse is handled as the mouse
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    samples.push_back({t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began, ended,
                       t.phase == TouchPhase::Canceled, ended});
  }

  for (const Sample& s : samples) {
    // By index: PointerFor may grow the list, and handlers run in between.
    PointerFor(s.id);
    auto index = static_cast<size_t>(std::find_if(pointers_.begin(), pointers_.end(),
                                                  [&](const Pointer& p) { return p.id == s.id; }) -
                                     pointers_.begin());
    pointers_[index].seen = true;
    pointers_[index].position = s.position;
    Hover(pointers_[index], topmost(s.position), s.delta);
    // A mouse button that went down and up within one frame runs both Press and Release here, so a
    // quick click is not lost.
    if (s.down) Press(pointers_[index], s.delta);
    else Drag(pointers_[index], s.delta);
    if (s.up) Release(pointers_[index], s.canceled, s.delta);
    if (s.lifts) {
      // A lifted finger leaves everything it was over; its "over an element" answer stays for this frame.
      Pointer& p = pointers_[index];
      const Ref<GameObject> keepHit = p.hit;
      Hover(p, nullptr, s.delta);
      p.hit = keepHit;
    }
  }
  // Pointers that are gone (a touch from an earlier frame, the mouse of a world without one) leave quietly.
  for (Pointer& p : pointers_)
    if (!p.seen) {
      // Passing canceled gives the pressed element its pointer-up but no click; the empty Hover
      // then sends the remaining exits.
      Release(p, true, {0, 0});
      Hover(p, nullptr, {0, 0});
    }
  // A finger lifted in this call is still marked as seen, so it stays until the next call and
  // hoveredElement can report it for the rest of the frame.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
}

// Lays out again because handlers and game code may have changed the tree since the pointers were
// routed.
void EventSystem::Draw() {
  UpdateLayout();
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (const Element& e : elements_) {
    // Clip entries are handled before the visibility tests below, so pushes and pops stay balanced
    // even when the mask itself is off screen or fully faded.
    if (e.kind == Element::Kind::PushClip) {
      Draw2D::PushClip(e.screen);
      continue;
    }
    if (e.kind == Element::Kind::PopClip) {
      Draw2D::PopClip();
      continue;
    }
    if (e.alpha <= 0 || !Overlaps(e.screen, screen)) continue;
    if (e.clipped && !Overlaps(e.clip, e.screen)) continue;
    auto* mask = e.object->GetComponent<Mask>();
    // Hides only the mask's own graphics; its children are separate entries and are still drawn
    // and clipped.
    if (mask && mask->enabled() && !mask->showMaskGraphic) continue;
    const Color faded{1, 1, 1, e.alpha};
    Color tint = faded;  // a widget tints its own image (not its labels) as it is hovered, pressed or disabled
    if (auto* selectable = e.object->GetComponent<Selectable>(); selectable && selectable->enabled()) {
      const Color t = selectable->currentTint();
      // The group fade multiplies the tint's alpha only: a tint alpha of 0.5 under a fade of 0.5
      // gives 0.25, with the colour unchanged.
      tint = {t.r, t.g, t.b, t.a * e.alpha};
    }
    for (Graphic* g : e.object->GetComponents<Graphic>())
      if (g->enabled()) g->Draw(e.screen, e.pixelScale, dynamic_cast<Image*>(g) ? tint : faded);
  }
}

}  // namespace engine
