#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  Trace* trace = nullptr;
  std::string tag = "r";

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (trace) trace->push_back(tag + "." + what);
  }
};

class TraceSystem : public WorldSystem {
 public:
  explicit TraceSystem(Trace& trace) : trace_(trace) {}
  void PhysicsStep(World&, float) override { trace_.push_back("simulate"); }
  void AfterUpdate(World&, float) override { trace_.push_back("animate"); }
  void Render(World&) override { trace_.push_back("render"); }

 private:
  Trace& trace_;
};

class Waiter : public Behaviour {
 public:
  Trace* trace = nullptr;
  Routine WaitFrames() {
    trace->push_back("routine.begin");
    co_await WaitNextFrame{};
    trace->push_back("routine.frame");
    co_await WaitPhysicsStep{};
    trace->push_back("routine.physics");
    co_await WaitEndOfFrame{};
    trace->push_back("routine.endOfFrame");
  }
};

TEST(FrameLoop, CallbacksFollowTheFrameOrderAcrossPhysicsSteps) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  world.AddSystem(std::make_unique<TraceSystem>(trace));
  GameObject& object = world.CreateGameObject("a");
  auto& recorder = object.AddComponent<Recorder>();  // Awake and OnEnable need the trace first
  trace.push_back("created");
  recorder.trace = &trace;
  recorder.tag = "a";

  world.Step(0.015f);  // game time 0.015: no physics step is due yet
  world.Step(0.015f);  // 0.030: one step
  world.Step(0.015f);  // 0.045: a second step
  world.Step(0.030f);  // 0.075: a third step (0.06) only
  Trace expected = {"created",
                    "a.Start", "a.Update", "animate", "a.LateUpdate", "render",
                    "a.FixedUpdate", "simulate", "a.Update", "animate", "a.LateUpdate", "render",
                    "a.FixedUpdate", "simulate", "a.Update", "animate", "a.LateUpdate", "render",
                    "a.FixedUpdate", "simulate", "a.Update", "animate", "a.LateUpdate", "render"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoop, AwakeAndEnableComeAtCreationThenDisableAndDestroyAtTheEnd) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  GameObject& object = world.CreateGameObject("a");
  object.SetActive(false);
  auto& recorder = object.AddComponent<Recorder>();
  recorder.trace = &trace;
  recorder.tag = "a";
  EXPECT_TRUE(trace.empty()) << "an inactive object is not awoken";
  object.SetActive(true);
  world.Step(1 / 60.0f);
  world.Destroy(object);
  EXPECT_FALSE(object.IsDestroyed()) << "Destroy waits for the end of the frame";
  world.Step(1 / 60.0f);
  Trace expected = {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                    "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoop, RoutineWaitsResumeAtTheirPointsOfTheFrame) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  world.AddSystem(std::make_unique<TraceSystem>(trace));
  auto& waiter = world.CreateGameObject("w").AddComponent<Waiter>();
  waiter.trace = &trace;
  world.Step(0.01f);
  trace.clear();
  waiter.StartRoutine(waiter.WaitFrames());
  trace.push_back("started");
  world.Step(0.02f);  // resumes after Update; the physics wait ends after the next frame's step
  world.Step(0.02f);
  Trace expected = {"routine.begin", "started",
                    "simulate", "routine.frame", "animate", "render",
                    "simulate", "routine.physics", "animate", "render", "routine.endOfFrame"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoop, SecondsWaitCountsGameTimeAndStandsStillAtTimeScaleZero) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  auto& waiter = world.CreateGameObject("w").AddComponent<Waiter>();
  bool done = false;
  auto wait = [&]() -> Routine {
    co_await WaitSeconds{1.0f};
    done = true;
  };
  waiter.StartRoutine(wait());
  const float frame = 1.0f / 32.0f;  // exact in binary, so the sums below are exact
  world.StepFrames(16, frame);       // 0.5 s
  world.GetTime().timeScale = 0.0f;
  uint64_t steps = world.GetTime().physicsStepCount;
  world.StepFrames(200, frame);  // seconds of frames, no game time
  EXPECT_FALSE(done);
  EXPECT_EQ(world.GetTime().physicsStepCount, steps) << "no physics steps while time stands still";
  world.GetTime().timeScale = 1.0f;
  world.StepFrames(15, frame);  // 0.96875 s
  EXPECT_FALSE(done);
  world.StepFrames(1, frame);
  EXPECT_TRUE(done);
}

TEST(FrameLoop, FrameTimeIsCappedAndGameTimeScales) {
  World world;
  world.Step(2.0f);
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, Time::kMaximumDeltaTime);
  EXPECT_EQ(world.GetTime().physicsStepCount, 16u);  // floor(0.333 / 0.02)
  world.GetTime().timeScale = 0.5f;
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 0.1f);
}

class Spawner : public Behaviour {
 public:
  Trace* trace = nullptr;

 protected:
  void Start() override {
    trace->push_back("spawner.Start");
    auto& child = GetWorld().CreateGameObject("child").AddComponent<Recorder>();
    child.trace = trace;
    child.tag = "child";
  }
  void Update() override { trace->push_back("spawner.Update"); }
};

TEST(FrameLoop, ObjectMadeDuringTheStartPassStartsInThatPassBeforeAnyUpdate) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  world.CreateGameObject("s").AddComponent<Spawner>().trace = &trace;
  world.Step(1 / 60.0f);
  Trace expected = {"spawner.Start", "child.Start", "spawner.Update", "child.Update", "child.LateUpdate"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoop, BehaviourMadeDuringUpdateStartsNextFrame) {
  Trace trace;  // outlives the world, whose teardown still reports
  World world;
  struct Maker : Behaviour {
    Trace* trace = nullptr;
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      auto& r = GetWorld().CreateGameObject("late").AddComponent<Recorder>();
      r.trace = trace;
      r.tag = "late";
    }
  };
  world.CreateGameObject("m").AddComponent<Maker>().trace = &trace;
  world.Step(1 / 60.0f);
  EXPECT_TRUE(trace.empty()) << "no callbacks before its Start";
  world.Step(1 / 60.0f);
  // Start comes before its first physics step as well
  EXPECT_EQ(trace, (Trace{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// Each pass keeps creation order while behaviours leave it (an empty callback there), are
// destroyed in the middle of it, or are made after it.
TEST(FrameLoop, PassesKeepCreationOrderWhileBehavioursLeaveOrGo) {
  Trace trace;
  World world;
  struct Ticker : Behaviour {
    Trace* trace = nullptr;
    std::string tag;
    Ref<GameObject> victim;  // destroyed at once in this one's first Update
    void Update() override {
      trace->push_back(tag);
      if (victim) GetWorld().DestroyImmediate(*victim);
    }
  };
  struct LateTicker : Behaviour {
    Trace* trace = nullptr;
    void LateUpdate() override { trace->push_back("late"); }
  };
  auto ticker = [&](const char* tag) -> Ticker& {
    auto& made = world.CreateGameObject(tag).AddComponent<Ticker>();
    made.trace = &trace;
    made.tag = tag;
    return made;
  };
  ticker("a");
  world.CreateGameObject("l").AddComponent<LateTicker>().trace = &trace;
  Ticker& killer = ticker("k");
  killer.victim = &ticker("v").GetGameObject();
  world.Step(1 / 60.0f);
  world.Step(1 / 60.0f);
  ticker("n");
  world.Step(1 / 60.0f);
  EXPECT_EQ(trace, (Trace{"a", "k", "late", "a", "k", "late", "a", "k", "n", "late"}));
}

// Updates run exactly while a behaviour is enabled on an active object, as others change that in
// the middle of the pass or its own OnEnable takes it back.
TEST(FrameLoop, UpdatesRunWhileEnabledOnAnActiveObject) {
  Trace trace;
  World world;
  struct Ticker : Behaviour {
    Trace* trace = nullptr;
    void Update() override { trace->push_back(GetGameObject().GetName()); }
  };
  struct Switcher : Behaviour {
    Behaviour* disabled = nullptr;
    GameObject* deactivated = nullptr;
    GameObject* parent = nullptr;
    void Update() override {
      const uint64_t frame = GetTime().frameCount;
      if (frame == 2) disabled->SetEnabled(false);
      if (frame == 2) deactivated->SetActive(false);
      if (frame == 3) disabled->SetEnabled(true);
      if (frame == 3) deactivated->SetActive(true);
      if (frame == 3) parent->SetActive(true);
    }
  };
  struct QuitsOnEnable : Ticker {
    bool deactivates = false;
    void OnEnable() override {
      if (deactivates) {
        GetGameObject().SetActive(false);
      } else {
        SetEnabled(false);
      }
    }
  };
  Switcher& switcher = world.CreateGameObject("switcher").AddComponent<Switcher>();
  auto ticker = [&](const char* name, Transform* parent = nullptr) -> Ticker& {
    Ticker& made = world.CreateGameObject(name, parent).AddComponent<Ticker>();
    made.trace = &trace;
    return made;
  };
  switcher.disabled = &ticker("b");
  switcher.deactivated = &ticker("c").GetGameObject();
  GameObject& parent = world.CreateGameObject("parent");
  parent.SetActive(false);
  switcher.parent = &parent;
  ticker("d", &parent.GetTransform());
  for (bool deactivates : {false, true}) {
    GameObject& object = world.CreateGameObject("quitter");
    object.SetActive(false);  // its fields set before its OnEnable
    auto& quitter = object.AddComponent<QuitsOnEnable>();
    quitter.trace = &trace;
    quitter.deactivates = deactivates;
    object.SetActive(true);
  }
  world.StepFrames(4);
  // d, made under an inactive parent, starts the frame after it is activated
  EXPECT_EQ(trace, (Trace{"b", "c", "b", "c", "b", "c", "d"}));
}

// Systems are looked up by kind, and a lookup that found nothing finds a system added later;
// one leaving with the world no longer finds the others that already left.
class Finder : public WorldSystem {
 public:
  explicit Finder(World& world, bool& sawTrace) : world_(world), sawTrace_(sawTrace) {}
  ~Finder() override { sawTrace_ = world_.GetSystem<TraceSystem>() != nullptr; }

 private:
  World& world_;
  bool& sawTrace_;
};

TEST(FrameLoop, SystemsAreFoundByKindAlsoWhenAddedAfterALookup) {
  Trace trace;
  bool sawTrace = true;
  {
    World world;
    EXPECT_EQ(world.GetSystem<TraceSystem>(), nullptr);
    auto& added = world.AddSystem(std::make_unique<TraceSystem>(trace));
    EXPECT_EQ(world.GetSystem<TraceSystem>(), &added);
    EXPECT_EQ(world.GetSystem<WorldSystem>(), &added) << "the first system of a base kind";
    world.AddSystem(std::make_unique<Finder>(world, sawTrace));
    EXPECT_EQ(world.GetSystem<TraceSystem>(), &added);
  }
  EXPECT_FALSE(sawTrace) << "the trace system left first, before the finder";
}

// A system made on first use by another in the middle of a pass (the vector of systems grows
// under the loop) takes part from that pass on; the pass goes on safely over the others.
class SystemSpawner : public WorldSystem {
 public:
  explicit SystemSpawner(Trace& trace) : trace_(trace) {}
  void Render(World& world) override {
    if (spawned_) return;
    spawned_ = true;
    for (int i = 0; i < 16; ++i) world.AddSystem(std::make_unique<TraceSystem>(trace_));
  }

 private:
  Trace& trace_;
  bool spawned_ = false;
};

TEST(FrameLoop, SystemAddedDuringAPassTakesPartFromThatPassOn) {
  Trace trace;
  World world;
  world.AddSystem(std::make_unique<SystemSpawner>(trace));
  world.Step(1 / 60.0f);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "render"), 16);
  trace.clear();
  world.Step(1 / 60.0f);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "render"), 16);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "animate"), 16);
}

// The first frame of a world whose scene "Game" holds one recorder, begun ahead of its step or not.
Trace PlayFirstFrame(bool begunAhead) {
  Trace trace;
  {
    World world;
    world.AddSystem(std::make_unique<TraceSystem>(trace));
    world.SetSceneBuilder([&trace](World& built, const std::string&) {
      trace.push_back("build at frame " + std::to_string(built.GetTime().frameCount) + ", " +
                      std::to_string(built.GetTime().time) + " s");
      auto& recorder = built.CreateGameObject("a").AddComponent<Recorder>();
      recorder.trace = &trace;
      recorder.tag = "a";
    });
    world.LoadScene("Game");
    if (begunAhead) {
      world.BeginStep(0.02f);
      trace.push_back("begun");
    }
    world.Step(begunAhead ? 0.5f : 0.02f);  // a begun frame keeps the length it began with
    trace.push_back("after, " + std::to_string(world.GetTime().frameCount) + " frame, " + std::to_string(world.GetTime().time) + " s");
  }
  return trace;
}

TEST(FrameLoop, AFrameBegunAheadBuildsItsSceneAtItsTimeAndItsStepGoesOnAsOne) {
  Trace ahead = PlayFirstFrame(true);
  ASSERT_FALSE(ahead.empty());
  EXPECT_EQ(ahead.front(), "build at frame 1, 0.020000 s");
  EXPECT_EQ(std::count(ahead.begin(), ahead.end(), "begun"), 1);
  EXPECT_EQ(*std::next(std::find(ahead.begin(), ahead.end(), "begun")), "a.Start") << "nothing but the build ran ahead";
  ahead.erase(std::find(ahead.begin(), ahead.end(), "begun"));
  EXPECT_EQ(ahead, PlayFirstFrame(false));
}

}  // namespace
}  // namespace engine
