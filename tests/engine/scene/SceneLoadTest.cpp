// Scenes by name: the switch at the end of a frame, at once, or over later frames; what survives a switch; the
// routines that end with the old scene; and bad or missing scenes leaving the world as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestData.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/SceneManager.hpp"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
namespace SceneManager = engine::SceneManager;

// Drives SceneManager against a real World and checks the roots, the active scene name, the log
// and the handler calls after each request. Tests write scene files into the temporary data
// folder, ask for one at once, at the end of a frame or over several frames, and step the world
// where the switch needs it. Helper components act inside those frames: one asks for a scene from
// Update, another counts frames in a coroutine. Roots whose destruction has been requested are
// left out of the name lists, so a list shows what stays in the world.
std::vector<std::string> RootNames(const engine::World& world) {
  std::vector<std::string> names;
  for (GameObject* root : world.Roots())
    if (!root->destroyRequested()) names.push_back(root->name());
  return names;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Counts the frames it has lived through, from a routine (ended when its object goes).
class Ticker : public engine::Component {
  ENGINE_COMPONENT(Ticker)
  int* ticks = nullptr;
  // Hands the routine the counter's address and not the component, so the count lives in the test
  // and can still be read after the object is gone. Set ticks before Start runs: the pointer is
  // passed on as it is then, and the routine uses it without a null check.
  void Start() override { StartCoroutine(Tick(ticks)); }
  static engine::Routine Tick(int* ticks) {
    // The loop has no exit of its own; the routine ends when the engine stops it along with its
    // object.
    while (true) {
      ++*ticks;
      co_await engine::NextFrame();
    }
  }
};

// Asks for a scene from inside a frame (Update), the way game code does.
class SceneSwitcher : public engine::Component {
  ENGINE_COMPONENT(SceneSwitcher)
  std::string scene;
  bool now = false;
  bool answer = false;
  void Update() override {
    // An empty name means that nothing is asked for. Clearing it after the call makes one request
    // per assignment, not one per frame.
    if (scene.empty()) return;
    answer = now ? SceneManager::LoadSceneNow(scene) : SceneManager::LoadScene(scene);
    scene.clear();
  }
};

class SceneLoad : public TempData {
 protected:
  // The base SetUp must come first: it empties and creates the folder that Write fills, and makes
  // it the data root.
  void SetUp() override {
    TempData::SetUp();
    // Board stands before Path, so its reference names an object of a root further down the file.
    // Camera is the one root here that outlives a switch.
    Write("scenes/First.json", R"({"objects": [
      {"name": "Camera", "dontDestroyOnLoad": true},
      {"name": "Board", "components": [{"type": "SceneProbe", "target": {"ref": "Path/End"}}]},
      {"name": "Path", "children": [{"name": "Start"}, {"name": "End", "position": [5, 0, 0]}]}
    ]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "Menu", "components": [{"type": "SceneMarker"}]}]})");
    // The first root is good and the second names a component type that is not registered. A
    // loader that put roots into the world one by one would leave Half behind.
    Write("scenes/Broken.json", R"({"objects": [{"name": "Half"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
  }
  // As a fixture member the world exists before SetUp runs and is destroyed after TearDown.
  engine::World world_{engine::PlatformServices()};
};

// The probe notes its target's name during Awake. Path comes after Board in the file, so reading
// "End" there means that the later root was built and the reference bound before Board woke.
TEST_F(SceneLoad, LoadNowBuildsEveryObjectBeforeTheFirstAwake) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "First");
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Camera", "Board", "Path"}));
  GameObject* board = world_.Find("Board");
  ASSERT_NE(board, nullptr);
  auto* probe = board->GetComponent<SceneProbe>();
  EXPECT_EQ(probe->targetSeenInAwake, "End") << "a reference to a later root already points at its live copy";
  EXPECT_EQ(probe->target.get(), world_.Find("End"));
  EXPECT_EQ(world_.Find("End")->transform().position(), engine::Vec3(5, 0, 0));
  EXPECT_EQ(board->sceneName(), "First");
  EXPECT_EQ(world_.Find("End")->sceneName(), "First");
  EXPECT_TRUE(world_.Find("Camera")->dontDestroyOnLoad());
  EXPECT_FALSE(board->dontDestroyOnLoad());
}

// The request is made in Update, Observer looks in LateUpdate of the same frame, and the test
// looks again after Step. Together they place the switch after LateUpdate and before Step returns.
TEST_F(SceneLoad, LoadSceneSwitchesAtTheEndOfTheFrame) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  GameObject* switcherObject = world_.CreateObject("Switcher");
  auto* switcher = switcherObject->AddComponent<SceneSwitcher>();
  switcher->scene = "Second";
  // Seen from inside the frame, after the request: the old scene is still all there.
  class Observer : public engine::Component {
    ENGINE_COMPONENT(Observer)
    std::vector<std::string> seen;
    void LateUpdate() override {
      // Keeps just the first look, which is the one from the frame of the request.
      if (seen.empty()) seen = RootNames(*world());
    }
  };
  GameObject* observerObject = world_.CreateObject("Observer");
  // Observer has to survive the switch; otherwise it would be destroyed with First, and reading
  // its list after the step would go through a dangling pointer.
  observerObject->SetDontDestroyOnLoad(true);
  auto* observer = observerObject->AddComponent<Observer>();
  world_.Step(1.0f / 60);
  EXPECT_TRUE(Has(observer->seen, "Board"));
  EXPECT_FALSE(Has(observer->seen, "Menu"));
  std::vector<std::string> after = RootNames(world_);
  EXPECT_TRUE(Has(after, "Menu"));
  EXPECT_FALSE(Has(after, "Board"));
  EXPECT_FALSE(Has(after, "Switcher")) << "objects made by code belong to the scene that was active";
  EXPECT_TRUE(Has(after, "Camera"));
  EXPECT_TRUE(Has(after, "Observer"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
}

TEST_F(SceneLoad, TheOldSceneIsDestroyedWithItsRoutinesAndSurvivorsCarryOn) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  int sceneTicks = 0, survivorTicks = 0;
  world_.Find("Board")->AddComponent<Ticker>()->ticks = &sceneTicks;
  world_.Find("Camera")->AddComponent<Ticker>()->ticks = &survivorTicks;
  world_.Run(3);
  EXPECT_GE(sceneTicks, 3);
  // Both tickers start in the same frame, so equal counts give one base, ticksBefore, for the two
  // checks after the switch.
  EXPECT_EQ(survivorTicks, sceneTicks);
  int ticksBefore = sceneTicks;
  // Drops what was recorded while First loaded, so the list holds just the calls caused by the
  // switch.
  Events().clear();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  EXPECT_TRUE(Has(Events(), "OnDestroy Board"));
  world_.Run(3);
  EXPECT_EQ(sceneTicks, ticksBefore) << "the routine of a destroyed scene object never runs again";
  // Exactly one tick for each of the three frames: the switch neither restarts the survivor's
  // routine nor skips a turn of it.
  EXPECT_EQ(survivorTicks, ticksBefore + 3);
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Camera", "Menu"}));

  // The scene that made a survivor makes a new one when loaded again; keeping to one is the game's business.
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Camera", "Camera", "Board", "Path"}));
}

TEST_F(SceneLoad, AsyncLoadCompletesOverLaterFramesWithRisingProgress) {
  std::string many = R"({"objects": [)";
  // Joins the pieces into {"name": "O0"} up to {"name": "O39"}, with a comma before each but the
  // first. The numbers keep the names distinct, since a scene with two roots of one name is
  // refused.
  for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"("})";
  many += "]}";
  Write("scenes/Many.json", many);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));

  engine::AsyncLoad* load = SceneManager::LoadSceneAsync("Many");
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(load->progress(), 0);
  std::vector<float> progress;
  int frames = 0;
  // The limit of 20 frames ends the loop if the load never finishes; the isDone check below then
  // fails instead of the test hanging.
  while (!load->isDone() && frames < 20) {
    world_.Step(1.0f / 60);
    ++frames;
    progress.push_back(load->progress());
    // In the frame that completes the load the switch has already taken place, so Menu is looked
    // for just while the load is unfinished.
    if (!load->isDone()) {
      EXPECT_TRUE(Has(RootNames(world_), "Menu")) << "the old scene stays until the switch";
    }
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_GE(frames, 3) << "40 roots are built over several frames";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  // Exactly 40 also shows that Menu has gone and that no root was built twice.
  EXPECT_EQ(RootNames(world_).size(), 40u);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Many");
}

TEST_F(SceneLoad, SceneLoadedHandlersHearEverySwitchWhileTheirOwnerLives) {
  GameObject* keeper = world_.CreateObject("Keeper");
  keeper->SetDontDestroyOnLoad(true);
  std::vector<std::string> heard;
  bool boardAwakeWhenTold = false;
  SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string& name) {
    heard.push_back(name);
    if (name == "First") boardAwakeWhenTold = world_.Find("Board") && Has(Events(), "Awake Board");
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(heard, (std::vector<std::string>{"First"}));
  EXPECT_TRUE(boardAwakeWhenTold) << "told once the new objects exist and have woken";

  // A handler tied to an object of the old scene goes with it; a removed one stays quiet.
  int boardHeard = 0, removedHeard = 0;
  // A component can be the owner as well as an object. This Board is destroyed when Second loads,
  // and the Board that comes with the later load of First is a new object without the handler.
  SceneManager::AddSceneLoadedHandler(*world_.Find("Board")->GetComponent<SceneProbe>(),
                                      [&](const std::string&) { ++boardHeard; });
  engine::SubscriptionId removed = SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string&) { ++removedHeard; });
  // A subscription has a non-zero id, so zero can stand for none.
  EXPECT_NE(removed, 0);
  SceneManager::RemoveSceneLoadedHandler(removed);
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  world_.Step(1.0f / 60);
  engine::AsyncLoad* load = SceneManager::LoadSceneAsync("First");
  // By now each way of loading has been used: First at once, Second at the end of a frame, and
  // First over several frames. If ten frames were too few, the third name would be missing from
  // the list below.
  for (int frame = 0; frame < 10 && !load->isDone(); ++frame) world_.Step(1.0f / 60);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
  EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second", "First"})) << "a failed load tells no one";
  EXPECT_EQ(boardHeard, 0);
  EXPECT_EQ(removedHeard, 0);
}

// Loading Second tells the first handler, which loads First from inside the notice. That inner
// switch tells both handlers "First"; the first ignores it and the second records it. When the
// outer round resumes, its news is out of date, so the second handler is not told of Second.
TEST_F(SceneLoad, AHandlerThatSwitchesAgainLeavesNoStaleNotice) {
  GameObject* keeper = world_.CreateObject("Keeper");
  keeper->SetDontDestroyOnLoad(true);
  std::vector<std::string> heard;
  // The first handler moves straight on from Second to First (the way a loading screen does); the second handler
  // must then hear First, and never Second after it.
  SceneManager::AddSceneLoadedHandler(*keeper, [](const std::string& name) {
    if (name == "Second") SceneManager::LoadSceneNow("First");
  });
  SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string& name) { heard.push_back(name); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  EXPECT_EQ(heard, (std::vector<std::string>{"First"}));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "First");
  EXPECT_FALSE(Has(RootNames(world_), "Menu"));
}

// While First is announced, the first handler removes the second and adds a third. The round keeps
// to the handlers it began with, so "second First" is still heard and "third First" is not. The
// next round, for Second, reaches the first and the third.
TEST_F(SceneLoad, HandlersAddedOrRemovedWhileOthersAreToldCountFromTheNextSwitch) {
  GameObject* keeper = world_.CreateObject("Keeper");
  keeper->SetDontDestroyOnLoad(true);
  std::vector<std::string> heard;
  // Declared before the first handler and captured by reference, because the id is known only
  // after the second handler has been added.
  engine::SubscriptionId second = 0;
  SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string& name) {
    heard.push_back("first " + name);
    // Without this return the switch to Second would add one more "third" handler.
    if (name != "First") return;
    SceneManager::RemoveSceneLoadedHandler(second);
    SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string& later) { heard.push_back("third " + later); });
  });
  second = SceneManager::AddSceneLoadedHandler(*keeper, [&](const std::string& name) {
    heard.push_back("second " + name);
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first First", "second First", "first Second", "third Second"}));
}

TEST_F(SceneLoad, ALaterRequestReplacesAnAsyncLoadInProgress) {
  engine::AsyncLoad* first = SceneManager::LoadSceneAsync("First");
  world_.Step(1.0f / 60);
  EXPECT_FALSE(first->isDone());
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  // The replaced load ends as failed at the moment of the new request, with no frame in between,
  // so code that polls isDone does not wait for a scene that will not come.
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(first->failed());
  world_.Run(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
  EXPECT_FALSE(Has(RootNames(world_), "Board"));
}

TEST_F(SceneLoad, AMissingSceneIsALoggedErrorAndNothingChanges) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains("scenes/Nowhere.json", LogLevel::Error));
  EXPECT_TRUE(log.Contains("there is no scene \"Nowhere\" (the scenes are: ", LogLevel::Error));
  EXPECT_TRUE(log.Contains("Second", LogLevel::Error)) << "the message names the scenes that exist";
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadSceneNow(""));
  engine::AsyncLoad* load = SceneManager::LoadSceneAsync("Nowhere");
  // The asynchronous call answers with a load that is already done and failed, not with null, so a
  // caller can poll it in the usual way.
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  ASSERT_FALSE(load->errors().empty());
  world_.Run(3);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Menu"}));
}

TEST_F(SceneLoad, SceneNamesCannotReachOutsideTheDataFolder) {
  // The link lies in the scenes folder and leads to a good scene beside it, so its refusal shows
  // that links are rejected even when their target is inside the data folder.
  std::filesystem::create_symlink(root() / "scenes" / "Second.json", root() / "scenes" / "Alias.json");
  LogCapture log;
  for (const char* name : {"../scenes/Second", "../../etc/passwd", "/etc/passwd", "Alias"}) {
    EXPECT_FALSE(SceneManager::LoadSceneNow(name)) << name;
  }
  EXPECT_TRUE(world_.Roots().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 4) << "each refusal is one line";
}

TEST_F(SceneLoad, ABadSceneLeavesNothingHalfMadeInTheWorld) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  // The file is checked when the request is made, so the answer is already false here and no
  // switch is left waiting for the end of the frame.
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  EXPECT_TRUE(log.Contains("scenes/Broken.json: /objects/1/components/0/type: unknown component type \"Nope\"",
                           LogLevel::Error));
  engine::AsyncLoad* load = SceneManager::LoadSceneAsync("Broken");
  // The asynchronous load gets several frames to fail in, since its work may be spread over them.
  world_.Run(5);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Menu"})) << "not even the good first root";
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
}

TEST_F(SceneLoad, BadScenesOfEveryOutlineAreRefused) {
  struct Case {
    const char* text;
    const char* line;
  };
  // Each expected line is a fragment of the log text, so some cases leave out the file name.
  const Case cases[] = {
      {"[]", "scenes/X.json: (whole file): expected an object with an \"objects\" array"},
      {"{}", "scenes/X.json: (whole file): expected an \"objects\" array"},
      {R"({"objects": {}})", "scenes/X.json: /objects: expected an array"},
      {R"({"objects": [], "music": 1})", "scenes/X.json: /music: unknown key"},
      {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "scenes/X.json: /objects/1/name: another object"},
      {R"({"objects": [{"name": "A", "dontDestroyOnLoad": 1}]})", "/objects/0/dontDestroyOnLoad: expected true"},
      {R"({"objects": [{"children": [{"dontDestroyOnLoad": true}]}]})", "/objects/0/children/0/dontDestroyOnLoad"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": {"ref": "B"}}]}]})",
       "/objects/0/components/0/target/ref: no object \"B\""},
      {"{\"objects\": [}", "scenes/X.json: (whole file): not valid JSON"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file and still gets its own message, so a scene is read anew
    // for each request, unlike a template, which is cached.
    Write("scenes/X.json", c.text);
    // A new capture for each case keeps an earlier message from satisfying a later check.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("X")) << c.text;
    EXPECT_TRUE(log.Contains(c.line, LogLevel::Error)) << c.text << " should log " << c.line;
  }
  EXPECT_TRUE(world_.Roots().empty());
}

// Board, which holds the switcher, belongs to the scene being left. Switching at once would
// destroy the component in the middle of its own Update; instead the call logs an error and the
// switch takes place before Step returns.
TEST_F(SceneLoad, LoadNowFromInsideAFrameWaitsForTheEndOfTheFrame) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  auto* switcher = world_.Find("Board")->AddComponent<SceneSwitcher>();
  switcher->scene = "Second";
  switcher->now = true;
  LogCapture log;
  world_.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("from inside a frame", LogLevel::Error));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(RootNames(world_), (std::vector<std::string>{"Camera", "Menu"}));
}

TEST_F(SceneLoad, SceneObjectsMayReferToTemplates) {
  Write("DB/Creep.json", R"({"name": "Creep", "components": [{"type": "SceneMarker", "label": "creep"}]})");
  Write("scenes/Spawn.json", R"({"objects": [{"name": "Spawner",
      "components": [{"type": "SceneProbe", "target": {"template": "DB/Creep"}}]}]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("Spawn"));
  auto* probe = world_.Find("Spawner")->GetComponent<SceneProbe>();
  ASSERT_TRUE(probe->target);
  EXPECT_TRUE(probe->target->isTemplate());
  EXPECT_EQ(probe->target.get(), engine::Resources::Load("DB/Creep"));
  // The probe's target is the shared template itself, not an object of the world; Instantiate
  // makes the live copy, which carries the template's field values.
  GameObject* creep = world_.Instantiate(*probe->target);
  EXPECT_EQ(creep->GetComponent<SceneMarker>()->label, "creep");
}

}  // namespace
}  // namespace scenetest
