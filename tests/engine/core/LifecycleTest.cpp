/*
 * Runs small worlds frame by frame and checks which component and service hooks fire, in what
 * order, and what happens to objects, references and transforms along the way. The recording
 * classes append "name:Hook" lines to the vector behind g_events, which the fixture owns and
 * connects for the length of one test. Tests usually clear that vector just before the frame they
 * measure, so that set-up hooks don't count. Activation takes effect within the call, but
 * destruction waits for the end of a frame, so a Step has to follow Destroy before its result can
 * be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Null outside a LifecycleTest, which is why the loggers check it: the plain TEST cases also
// create components, with no list to write to.
std::vector<std::string>* g_events = nullptr;

// Records every callback it receives as "name:Hook".
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
  std::string label = "r";
  void Log(const char* hook) {
    if (g_events) g_events->push_back(label + ":" + hook);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

// A service that records each hook as "name:Hook", and whether it was made inside a world that had no objects yet.
class ServiceRecorder : public WorldService {
 public:
  // "made first" needs both conditions: no root objects yet, and this world already being the
  // current one while its services are constructed. Otherwise the log says "made late".
  explicit ServiceRecorder(std::string name, World& world) : name_(std::move(name)) {
    Log(world.Roots().empty() && World::current() == &world ? "made first" : "made late");
  }
  // Logged while the world is being torn down, so g_events must still point at a live vector at
  // that time.
  ~ServiceRecorder() override { Log("gone"); }
  void PollInput() override { Log("PollInput"); }
  void RoutePointers() override { Log("RoutePointers"); }
  void AfterFixedStep() override { Log("AfterFixedStep"); }
  void DrawInterface() override { Log("DrawInterface"); }
  void Render() override { Log("Render"); }
  void EndFrame() override { Log("EndFrame"); }
  // Reads the object's name, so the callback has to come while the object can still be used, not
  // after its memory is released.
  void OnObjectFreed(GameObject& object) override { Log(("freed " + object.name()).c_str()); }

 private:
  void Log(const char* hook) {
    if (g_events) g_events->push_back(name_ + ":" + hook);
  }
  std::string name_;
};
// Two separate types with one base let a test check both the order of services and that a lookup
// goes by exact type.
struct FirstService : ServiceRecorder {
  explicit FirstService(World& world) : ServiceRecorder("one", world) {}
};
struct SecondService : ServiceRecorder {
  explicit SecondService(World& world) : ServiceRecorder("two", world) {}
};

// Pass membership: a type overriding only LateUpdate, one inheriting Update from a base between it and Component,
// and one overriding nothing.
class LateOnly : public Component {
  ENGINE_COMPONENT(LateOnly)
  std::string label = "late";
  void LateUpdate() override {
    if (g_events) g_events->push_back(label + ":LateUpdate");
  }
};
// Overrides Update with an empty body: taking part in a pass depends on the override being there,
// not on what it does. It also serves as a base type to search for.
class UpdatingBase : public Component {
 public:
  void Update() override {}
};
class InheritsUpdate : public UpdatingBase {
  ENGINE_COMPONENT(InheritsUpdate)
  void FixedUpdate() override {}
};
class Idle : public Component {
  ENGINE_COMPONENT(Idle)
};

// Worlds are locals of the test bodies, so they are destroyed before TearDown clears the pointer,
// and hooks fired by their destruction still reach `events`.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  // The label is set after AddComponent returns. On an active object Awake and OnEnable have
  // already run by then and are logged under the default "r"; a test that needs them under its own
  // label deactivates the object first.
  Recorder* AddRecorder(GameObject* object, std::string label) {
    auto* r = object->AddComponent<Recorder>();
    r->label = std::move(label);
    return r;
  }
  std::vector<std::string> events;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestruction) {
  World world;
  // Equal to the frame time passed to Step, so each frame holds one fixed step and FixedUpdate
  // appears once per frame in the expected list.
  world.clock().fixedDeltaTime = 1.0f / 60.0f;
  GameObject* object = world.CreateObject("A");
  object->AddComponent<Recorder>();
  world.Step(1.0f / 60.0f);
  // Only marks the object: the next frame still gives it FixedUpdate, Update and LateUpdate, and
  // OnDisable and OnDestroy follow at that frame's end. Start is absent from the second frame
  // because it runs once.
  world.Destroy(object);
  EXPECT_EQ(object->GetComponent<Recorder>() != nullptr, true);  // still there until the end of the frame
  world.Step(1.0f / 60.0f);
  std::vector<std::string> expected = {"r:Awake",      "r:OnEnable",   "r:Start",        "r:FixedUpdate",
                                       "r:Update",     "r:LateUpdate", "r:FixedUpdate",  "r:Update",
                                       "r:LateUpdate", "r:OnDisable",  "r:OnDestroy"};
  EXPECT_EQ(events, expected);
}

// The components are made without a world or an object, so the answer has to come from the type
// alone. InheritsUpdate shows why bases count: it declares only FixedUpdate yet must report Update
// too.
TEST(ComponentPassesTest, ATypeTakesPartInThePassesItOrABaseOverrides) {
  using P = ComponentPasses;
  struct Case {
    std::unique_ptr<Component> component;
    uint8_t passes;
  };
  Case cases[] = {{std::make_unique<Recorder>(), P::Start | P::Update | P::LateUpdate | P::FixedUpdate},
                  {std::make_unique<LateOnly>(), P::LateUpdate},
                  {std::make_unique<InheritsUpdate>(), P::Update | P::FixedUpdate},
                  {std::make_unique<Idle>(), 0}};
  for (const Case& c : cases) EXPECT_EQ(c.component->OverriddenPasses(), c.passes) << c.component->TypeName();
}

// Within a pass the order is that of creation, whatever the component's type. LateOnly therefore
// appears between a and c in LateUpdate and nowhere else, and Idle in no pass at all.
TEST_F(LifecycleTest, EachPassCallsItsComponentsInCreationOrderThroughDisableAndEnable) {
  World world;
  world.clock().fixedDeltaTime = 1.0f / 60.0f;
  Recorder* a = AddRecorder(world.CreateObject("A"), "a");
  world.CreateObject("B")->AddComponent<LateOnly>()->label = "b";
  world.CreateObject("Idle")->AddComponent<Idle>();
  AddRecorder(world.CreateObject("C"), "c");
  world.Step(1.0f / 60.0f);
  // One whole frame passes with a out of play, so enabling it again has to restore its old
  // position rather than append it after c.
  a->SetEnabled(false);
  world.Step(1.0f / 60.0f);
  a->SetEnabled(true);  // back in its place, before c
  // Drops the earlier frames and the OnEnable logged by enabling a again, leaving just the one
  // frame to compare.
  events.clear();
  world.Step(1.0f / 60.0f);
  std::vector<std::string> expected = {"a:FixedUpdate", "c:FixedUpdate", "a:Update",     "c:Update",
                                       "a:LateUpdate",  "b:LateUpdate",  "c:LateUpdate"};
  EXPECT_EQ(events, expected);
}

// The passes read one flag per component, kept from four (started, enabled, not destroyed, object active): every
// way of changing one of those must show in the next pass, the same with the flag as with the four read directly.
TEST_F(LifecycleTest, APassSkipsAComponentExactlyWhileItIsOutOfPlay) {
  // The changes are lambdas without captures, so they fit a plain function pointer and get what
  // they touch as arguments. The objects are made anew for each run.
  struct Case {
    const char* change;
    void (*apply)(World&, GameObject& parent, GameObject& child, Recorder& r);
    bool updated;  // the child's recorder still gets Update in the frame after the change
  };
  const Case cases[] = {
      {"nothing", [](World&, GameObject&, GameObject&, Recorder&) {}, true},
      {"disabled", [](World&, GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); }, false},
      {"disabled and enabled", [](World&, GameObject&, GameObject&, Recorder& r) {
         r.SetEnabled(false);
         r.SetEnabled(true);
       }, true},
      {"own object deactivated", [](World&, GameObject&, GameObject& c, Recorder&) { c.SetActive(false); }, false},
      {"parent deactivated", [](World&, GameObject& p, GameObject&, Recorder&) { p.SetActive(false); }, false},
      {"parent off and on", [](World&, GameObject& p, GameObject&, Recorder&) {
         p.SetActive(false);
         p.SetActive(true);
       }, true},
      {"moved under an inactive object", [](World& w, GameObject&, GameObject& c, Recorder&) {
         // The new parent is switched off before the move, so it is the move itself that takes the
         // child out of play.
         GameObject* off = w.CreateObject("Off");
         off->SetActive(false);
         c.SetParent(off);
       }, false},
      {"moved out to the root", [](World&, GameObject& p, GameObject& c, Recorder&) {
         // Deactivating the parent takes the child out of play first; leaving that parent must
         // bring it back, since the child's own active flag was never cleared.
         p.SetActive(false);
         c.SetParent(nullptr);
       }, true},
      {"component destroyed", [](World& w, GameObject&, GameObject&, Recorder& r) { w.Destroy(&r); }, false},
      {"object destroyed", [](World& w, GameObject&, GameObject& c, Recorder&) { w.Destroy(&c); }, false},
  };
  // Every case runs with both ways of checking, the single flag and the four separate reads, and
  // must give the same result.
  for (bool scattered : {false, true}) {
    for (const Case& c : cases) {
      World world;
      world.UseScatteredPassChecks(scattered);
      GameObject* parent = world.CreateObject("P");
      GameObject* child = world.CreateObject("C");
      child->SetParent(parent);
      Recorder* r = AddRecorder(child, "c");
      world.Step(1.0f / 60.0f);
      c.apply(world, *parent, *child, *r);
      world.Step(1.0f / 60.0f);  // a destruction lands at the end of this frame
      // The frame just run is discarded because a component marked for destruction still gets
      // Update in it. Only the next frame tells whether the component is out of play.
      events.clear();
      world.Step(1.0f / 60.0f);
      const bool updated = std::find(events.begin(), events.end(), "c:Update") != events.end();
      EXPECT_EQ(updated, c.updated) << c.change << (scattered ? " (scattered checks)" : "");
    }
  }
}

TEST_F(LifecycleTest, ServicesAreMadeWithTheWorldAndCalledInTheirOrderAtEachStepOfTheFrame) {
  {
    // The inner scope ends the world before the final comparison, so the two "gone" entries are
    // part of the list. The services are built in the order given here.
    World world{{&MakeService<FirstService>, &MakeService<SecondService>}};
    EXPECT_EQ(events, (std::vector<std::string>{"one:made first", "two:made first"}));
    ASSERT_EQ(world.Services().size(), 2u);
    EXPECT_EQ(world.Services()[0], world.GetService<FirstService>());
    EXPECT_EQ(world.Services()[1], world.GetService<SecondService>());
    EXPECT_EQ(world.GetService<ServiceRecorder>(), nullptr) << "found by its exact type";
    events.clear();

    GameObject* object = world.CreateObject("A");
    AddRecorder(object, "r");
    events.clear();  // Awake, OnEnable
    // A frame of exactly one fixed interval gives one FixedUpdate, and one AfterFixedStep per
    // service after it.
    world.Step(world.clock().fixedDeltaTime);  // one fixed step
    world.Destroy(object);
    // With no time added, FixedUpdate and AfterFixedStep drop out, while input, Update,
    // LateUpdate, drawing and EndFrame still run.
    world.Step(0);  // no fixed step; the object is freed
  }
  // In the second frame the object's own OnDisable and OnDestroy come before the services hear
  // that it was freed, and both come before EndFrame. The services themselves go in reverse order
  // of creation, two before one.
  const std::vector<std::string> expected = {
      "one:PollInput",      "two:PollInput",      "one:RoutePointers", "two:RoutePointers", "r:Start",
      "r:FixedUpdate",      "one:AfterFixedStep", "two:AfterFixedStep", "r:Update",         "r:LateUpdate",
      "one:DrawInterface",  "two:DrawInterface",  "one:Render",        "two:Render",        "one:EndFrame",
      "two:EndFrame",
      "one:PollInput",      "two:PollInput",      "one:RoutePointers", "two:RoutePointers", "r:Update",
      "r:LateUpdate",       "one:DrawInterface",  "two:DrawInterface", "one:Render",        "two:Render",
      "r:OnDisable",        "r:OnDestroy",        "one:freed A",       "two:freed A",       "one:EndFrame",
      "two:EndFrame",
      "two:gone",           "one:gone"};
  EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("C");
  child->SetParent(parent);
  // The child is already inactive through its parent, so adding the component fires nothing and
  // the later Awake carries the label "c".
  AddRecorder(child, "c");
  EXPECT_TRUE(events.empty());
  world.Step(0.016f);
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  // No Step in between: activating the parent wakes the child's component inside the SetActive
  // call, Awake before OnEnable.
  EXPECT_EQ(events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(events.back(), "c:OnDisable");
  // Switching off the parent changes only the child's effective state; its own flag stays on, so
  // the child would return together with the parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

// Awake depends on the object being active, while OnEnable, Start and the passes also wait for the
// component to be enabled. Start is thus delayed until the first frame after enabling, not
// skipped.
TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdate) {
  World world;
  world.clock().fixedDeltaTime = 10;  // no fixed steps in these short frames
  GameObject* object = world.CreateObject("A");
  // The object has to be inactive while the component is added and disabled; otherwise Awake and
  // OnEnable would run before SetEnabled(false) could have an effect.
  object->SetActive(false);
  Recorder* r = AddRecorder(object, "a");
  r->SetEnabled(false);
  object->SetActive(true);
  world.Step(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake"}));
  r->SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectHandleReadsNoneAfterTheFrame) {
  World world;
  GameObject* object = world.CreateObject("A");
  Recorder* r = object->AddComponent<Recorder>();
  Ref<GameObject> objectRef(object);
  Ref<Recorder> componentRef(r);
  world.Destroy(object);
  // Destruction is still pending, so the handle keeps finding the object until the frame ends.
  EXPECT_EQ(objectRef.get(), object);
  world.Step(0.016f);
  EXPECT_EQ(objectRef.get(), nullptr);
  // The component was never destroyed by name; its handle goes empty because it is freed together
  // with its object.
  EXPECT_EQ(componentRef.get(), nullptr);
  EXPECT_FALSE(componentRef);
  // A new object reusing the slot is not found through the old handle.
  GameObject* other = world.CreateObject("B");
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_NE(Ref<GameObject>(other).get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndDelayedDestroyWaitsGameTime) {
  World world;
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C");
  child->SetParent(parent);
  Ref<GameObject> childRef(child);
  world.Destroy(parent, 1.0f);
  // 59 frames of 1/60 s make about 0.983 s, short of the 1 s delay, so parent and child are both
  // still there.
  world.Run(59, 1.0f / 60.0f);
  EXPECT_TRUE(childRef);
  // Two more frames bring the time to about 1.017 s. Stopping at 60 would put the sum right at 1
  // s, where float rounding could decide the result.
  world.Run(2, 1.0f / 60.0f);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  World world;
  world.clock().fixedDeltaTime = 10;
  GameObject* object = world.CreateObject("A");
  Recorder* r = AddRecorder(object, "a");
  world.Step(0.016f);
  events.clear();
  world.Destroy(r);
  world.Step(0.016f);
  // The component still takes part in the passes of its last frame; its object stays, with an
  // empty component list. FixedUpdate is missing because the fixed interval is 10 s.
  EXPECT_EQ(events, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(object->components().empty());
}

// A component that points at another part of its own tree and at something outside it.
class Linker : public Component {
  ENGINE_COMPONENT(Linker)
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  // A list, so that references held inside a container are checked as well as single ones.
  std::vector<Ref<Recorder>> recorders;
  int value = 0;
  void Reflect(Fields& f) override { f("inside", inside)("outside", outside)("recorders", recorders)("value", value); }
};

TEST_F(LifecycleTest, TemplateCopyRemapsReferencesIntoTheCopy) {
  World world;
  GameObject* outsider = world.CreateObject("Outsider");
  auto prefab = GameObject::CreateTemplate("Tower");
  auto barrel = GameObject::CreateTemplate("Barrel");
  // Build the template tree by hand: a template child is owned by its template parent.
  GameObject* barrelRaw = barrel.get();
  (void)barrelRaw;
  GameObject* root = prefab.get();
  auto* linker = root->AddComponent<Linker>();
  auto* rec = root->AddComponent<Recorder>();
  rec->label = "tpl";
  // Points at the template's own root, so the copy must get a reference to itself; `outside` below
  // names an object that isn't part of the template and must be kept as it is.
  linker->inside = root;
  linker->outside = outsider;
  linker->recorders = {Ref<Recorder>(rec)};
  linker->value = 7;
  root->transform().SetLocalPosition({1, 2, 3});
  EXPECT_TRUE(events.empty()) << "templates are never in play";

  // The template has to stay unchanged in its role as source: references into it are redirected to
  // the matching parts of the copy, and plain values such as 7 and the local position carry over.
  GameObject* copy = world.Instantiate(*root);
  auto* copiedLinker = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLinker, nullptr);
  EXPECT_EQ(copiedLinker->inside.get(), copy);
  EXPECT_EQ(copiedLinker->outside.get(), outsider);
  EXPECT_EQ(copiedLinker->recorders[0].get(), copy->GetComponent<Recorder>());
  EXPECT_EQ(copiedLinker->value, 7);
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(copy->GetComponent<Recorder>()->label, "tpl");
  // The label is "tpl" and not the default "r", which shows that the copy has its field values
  // before Awake runs.
  EXPECT_EQ(events, (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable"}));
  EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
}

TEST_F(LifecycleTest, InstantiatePlacesTheCopyBeforeItWakes) {
  World world;
  struct PoseProbe : Component {
    ENGINE_COMPONENT(PoseProbe)
    Vec3 seen{};
    // Takes the position at the moment of waking. If the pose were applied only after Awake,
    // `seen` would hold some other position even though the copy ended up in the right place.
    void Awake() override { seen = transform().position(); }
  };
  auto prefab = GameObject::CreateTemplate("Probe");
  prefab->AddComponent<PoseProbe>();
  GameObject* copy = world.Instantiate(*prefab, Vec3(5, 0, 5), Quaternion::identity);
  EXPECT_EQ(copy->GetComponent<PoseProbe>()->seen, Vec3(5, 0, 5));
}

TEST_F(LifecycleTest, ComponentLookupInChildrenAndParents) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* mid = world.CreateObject("Mid");
  GameObject* leaf = world.CreateObject("Leaf");
  mid->SetParent(root);
  leaf->SetParent(mid);
  auto* leafRecorder = AddRecorder(leaf, "leaf");
  auto* rootRecorder = AddRecorder(root, "root");
  // Both searches begin at the object itself: root finds its own component before its
  // descendants', and leaf finds its own before its ancestors'. mid has none, so it gets leaf's
  // going down and root's going up.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rootRecorder);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), leafRecorder);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leafRecorder);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), rootRecorder);
  // An inactive descendant is left out unless the caller passes true; with true the count of 2 is
  // root's own component plus the one on the inactive leaf.
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), leafRecorder);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The path is relative to the transform it is called on, so root's own name isn't in it, and a
  // missing step gives null.
  EXPECT_EQ(root->transform().Find("Mid/Leaf"), &leaf->transform());
  EXPECT_EQ(root->transform().Find("Mid/Nope"), nullptr);
}

// An interface beside Component, so that the search must hand back the pointer to that part of the object.
class Tagged {
 public:
  virtual ~Tagged() = default;
  // Read through the pointer that the search returns; an address not adjusted to the Tagged part
  // would not yield this 7.
  int tag = 7;
};
class TaggedIdle : public Component, public Tagged {
  ENGINE_COMPONENT(TaggedIdle)
};

// The world remembers what each searched-for type found; every change in between must show in the next answer.
TEST_F(LifecycleTest, WorldSearchFollowsEveryChangeOfItsComponents) {
  World world;
  GameObject* a = world.CreateObject("A");
  Recorder* first = AddRecorder(a, "first");
  auto* inherits = a->AddComponent<InheritsUpdate>();
  auto* tagged = a->AddComponent<TaggedIdle>();
  // This first search gives the world an answer to remember, so the later ones check that it was
  // brought up to date and not merely computed once.
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first}));
  EXPECT_EQ(world.FindObjectsOfType<UpdatingBase>(), (std::vector<UpdatingBase*>{inherits})) << "found by its base";
  ASSERT_EQ(world.FindObjectsOfType<Tagged>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Tagged>()[0], static_cast<Tagged*>(tagged));
  EXPECT_EQ(world.FindObjectOfType<Tagged>()->tag, 7);

  GameObject* b = world.CreateObject("B");
  Recorder* second = AddRecorder(b, "second");
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second})) << "a new component";
  GameObject* copy = world.Instantiate(*b);
  Recorder* third = copy->GetComponent<Recorder>();
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second, third})) << "a copy's";
  b->SetActive(false);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, third})) << "an inactive object";
  b->SetActive(true);
  // Both destructions are only pending until the Step below, and one of them hits the component
  // alone while the other takes its whole object.
  world.Destroy(first);
  world.Destroy(copy);
  world.Step(0.016f);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second})) << "destroyed ones";
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), second);
  Recorder* fourth = AddRecorder(a, "fourth");
  // The result follows the creation order of components, not of objects: fourth sits on A, which
  // is older than B, yet comes after second.
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second, fourth})) << "added after a frame";
  // Object A lost only its first recorder, so its InheritsUpdate is still found, untouched by the
  // changes among recorders.
  EXPECT_EQ(world.FindObjectsOfType<UpdatingBase>().size(), 1u) << "the other type's answer is its own";
}

TEST(TransformTest, WorldAndLocalConversionsFollowTheParent) {
  World world;
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C");
  child->SetParent(parent);
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  // A quarter turn about y takes +z to +x; scale 2 doubles the offset.
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 12.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // The same steps undone: subtracting the parent's position leaves (2, 0, 0), the turn back gives
  // (0, 0, 2), and halving gives z = 1.
  Vec3 back = parent->transform().InverseTransformPoint(p);
  EXPECT_NEAR(back.z, 1.0f, 1e-5f);
  // A direction takes only the rotation: the result has length 1, where applying the scale would
  // give 2 and the position would add 10.
  Vec3 dir = parent->transform().TransformDirection({0, 0, 1});
  EXPECT_NEAR(dir.x, 1.0f, 1e-5f);
  // Moving the parent moves the child.
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5f);
  // Reparenting keeps the world pose.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5f);
  // The child's own scale was 1 and the 2 came from the parent; keeping the world pose means the
  // child now has to carry that 2 itself.
  EXPECT_NEAR(child->transform().lossyScale().x, 2.0f, 1e-5f);
}

// The transform keeps its own copy of the parent link (read on every position); each way an object gains, changes
// or loses its parent must keep the two the same.
TEST(TransformTest, ParentLinkFollowsEveryWayOfReparenting) {
  World world;
  // Compares the transform's link with the one derived from the object's parent; for an object
  // without a parent both have to be null.
  auto linked = [](const GameObject& o) {
    const Transform* expected = o.parent() ? &o.parent()->transform() : nullptr;
    return o.transform().parent() == expected;
  };
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  a->transform().SetPosition({5, 0, 0});
  b->transform().SetPosition({0, 0, 7});
  GameObject* child = world.CreateObject("C");
  EXPECT_TRUE(linked(*child));
  // False keeps the local pose instead of the world pose. The child's local position is zero, so
  // it lands on whichever parent it gets: (5, 0, 0) under A, (0, 0, 7) under B, and the origin
  // with none.
  child->SetParent(a, false);
  EXPECT_TRUE(linked(*child));
  EXPECT_EQ(child->transform().position(), Vec3(5, 0, 0));
  child->SetParent(b, false);
  EXPECT_TRUE(linked(*child));
  EXPECT_EQ(child->transform().position(), Vec3(0, 0, 7));
  child->SetParent(nullptr, false);
  EXPECT_TRUE(linked(*child));
  EXPECT_EQ(child->transform().position(), Vec3(0, 0, 0));

  // Template copies: the copied child follows the copy, not the template; a copy placed under a parent follows it.
  auto kind = GameObject::CreateTemplate("Kind");
  // The parent template takes ownership of the new part; the returned raw pointer is only for
  // access and stays valid as long as the template holds the part.
  GameObject* part = kind->AdoptTemplateChild(GameObject::CreateTemplate("Part"));
  EXPECT_TRUE(linked(*part));
  part->transform().SetLocalPosition({1, 0, 0});
  GameObject* copy = world.Instantiate(*kind, a);
  ASSERT_EQ(copy->childCount(), 1);
  GameObject* copiedPart = copy->GetChild(0);
  EXPECT_TRUE(linked(*copy));
  EXPECT_TRUE(linked(*copiedPart));
  // A stands at x = 5 and the part is offset by 1, so 6 proves that the whole chain from part to
  // copy to A is linked.
  EXPECT_EQ(copiedPart->transform().position(), Vec3(6, 0, 0));
  std::vector<GameObject*> group = world.InstantiateGroup({kind.get()});
  EXPECT_TRUE(linked(*group[0]));
  EXPECT_TRUE(linked(*group[0]->GetChild(0)));
  // The group's copies have no parent, so the part's position is just its own offset of 1.
  EXPECT_EQ(group[0]->GetChild(0)->transform().position(), Vec3(1, 0, 0));
}

}  // namespace
