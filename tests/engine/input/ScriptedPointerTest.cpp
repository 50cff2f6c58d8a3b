#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct Observed {
  bool down, held, up;
  float x;
};

class ScriptedPointerTest : public testing::Test {
 protected:
  ScriptedPointerTest() {
    auto source = std::make_unique<ScriptedPointer>();
    pointer = source.get();
    input = &world.AddSystem(std::make_unique<Input>(std::move(source)));
  }

  Observed StepAndObserve() {
    world.Step(1.0f / 60.0f);
    return {input->GetPointerDown(), input->GetPointer(), input->GetPointerUp(), input->GetPointerPosition().x};
  }

  World world;
  ScriptedPointer* pointer = nullptr;
  Input* input = nullptr;
};

TEST_F(ScriptedPointerTest, ScriptGivesDownHeldAndUpEdgesOnTheirFrames) {
  for (const ScriptedPointerEvent& event : ScriptedPointer::Parse("2 down 10 5\n3 move 20 5\n5 up 30 5\n")) {
    pointer->Add(event);
  }
  const Observed expected[] = {
      {false, false, false, 0},  // frame 1
      {true, true, false, 10},   // 2: went down
      {false, true, false, 20},  // 3: held, moved
      {false, true, false, 20},  // 4
      {false, false, true, 30},  // 5: went up
      {false, false, false, 30},
  };
  for (size_t frame = 0; frame < std::size(expected); ++frame) {
    Observed seen = StepAndObserve();
    SCOPED_TRACE("frame " + std::to_string(frame + 1));
    EXPECT_EQ(seen.down, expected[frame].down);
    EXPECT_EQ(seen.held, expected[frame].held);
    EXPECT_EQ(seen.up, expected[frame].up);
    EXPECT_EQ(seen.x, expected[frame].x);
  }
}

TEST_F(ScriptedPointerTest, TapWithinOneFrameIsSeenAsDownThenUp) {
  pointer->Press(100, 200);
  pointer->Release();
  Observed first = StepAndObserve();
  EXPECT_TRUE(first.down);
  EXPECT_TRUE(first.held);
  Observed second = StepAndObserve();
  EXPECT_TRUE(second.up);
  EXPECT_FALSE(second.held);
  EXPECT_EQ(input->GetPointerPosition(), Vector2(100, 200));
  EXPECT_FALSE(pointer->HasPendingEvents());
}

TEST_F(ScriptedPointerTest, DragThroughTheImmediateApi) {
  pointer->Press(0, 0);
  StepAndObserve();
  pointer->MoveTo(50, 60);
  Observed moved = StepAndObserve();
  EXPECT_TRUE(moved.held);
  EXPECT_FALSE(moved.down);
  EXPECT_EQ(input->GetPointerPosition(), Vector2(50, 60));
  pointer->Release();
  Observed released = StepAndObserve();
  EXPECT_TRUE(released.up);
  EXPECT_EQ(input->GetPointerPosition(), Vector2(50, 60));
}

TEST(ScriptedPointerParse, ReadsEventsSkippingCommentsAndBlankLines) {
  auto events = ScriptedPointer::Parse("# a drag\n\n  0 down 1.5 -2\r\n0\tmove 3e2 4\n  # indented comment\n7 up 0 0");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[0].position, Vector2(1.5f, -2.0f));
  EXPECT_EQ(events[1].action, PointerAction::Move);
  EXPECT_EQ(events[1].position.x, 300.0f);
  EXPECT_EQ(events[2].frame, 7u);
  EXPECT_EQ(events[2].action, PointerAction::Up);
}

TEST(ScriptedPointerParse, MalformedLineNamesItsNumberAndText) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"3 press 1 2", "not down, move or up"},
      {"3 down 1", "expected"},
      {"3 down 1 2 9", "expected"},
      {"-1 down 1 2", "whole number"},
      {"1.5 down 1 2", "whole number"},
      {"x down 1 2", "whole number"},
      {"3 DOWN 1 2", "not down, move or up"},
      {"3 down 1px 2", "not a number"},
      {"3 down nan 2", "not a number"},
      {"3 down 1 inf", "not a number"},
      {"1 up 0 0", "before the previous line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = std::string("# header\n2 move 0 0\n") + c.line + "\n";
    try {
      ScriptedPointer::Parse(text, "test.txt");
      ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
      std::string message = error.what();
      EXPECT_NE(message.find("test.txt, line 3"), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
      EXPECT_NE(message.find(c.line), std::string::npos) << message;
    }
  }
}

TEST(ScriptedPointerParse, MissingFileIsAnErrorNamingIt) {
  EXPECT_THROW(
      {
        try {
          ScriptedPointer::LoadFile("/nonexistent/taps.txt");
        } catch (const DataError& error) {
          EXPECT_NE(std::string(error.what()).find("/nonexistent/taps.txt"), std::string::npos);
          throw;
        }
      },
      DataError);
}

}  // namespace
}  // namespace engine
