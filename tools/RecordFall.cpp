// Records the fall of a small ragdoll and writes it as baked-animation JSON:
//   RecordFall --out Fall_01.json [--layout humanoid|chain] [--bones N] [--impulse x,y,z]
//              [--seed N] [--time seconds] [--interval seconds]
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FallRecorder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::CapsuleCollider;
using engine::Vector3;

// The limits and defaults quoted here are copies: they come from Parse, the Options initialisers
// and, for time and interval, FallRecorder::Settings. Change them together, or the help will
// disagree with what the tool accepts.
constexpr const char* kUsage =
    "usage: RecordFall --out FILE [--layout humanoid|chain] [--bones N] [--impulse x,y,z]\n"
    "                  [--seed N] [--time SECONDS] [--interval SECONDS]\n"
    "  --layout    humanoid: hips, spine, head, arms and legs (11 bones); chain: a column of bones\n"
    "  --bones     bones of the chain layout, 1 to 64 (default 5)\n"
    "  --impulse   impulse on the main bone in newton-seconds (default 0,2,-8)\n"
    "  --seed      varies the impulse by up to a fifth of its length (default 1; 0 keeps it exact)\n"
    "  --time      seconds recorded (default 2)\n"
    "  --interval  seconds between samples (default 0.25)\n";

struct Options {
  std::string out;
  std::string layout = "humanoid";
  int bones = 5;
  Vector3 impulse{0.0f, 2.0f, -8.0f};
  uint64_t seed = 1;
  // Holds --time and --interval, and also the step that main uses for its first Simulate call,
  // which no option changes.
  engine::FallRecorder::Settings settings;
};

// One bone: its pivot (the joint) relative to the parent bone, and a capsule reaching from it.
struct Bone {
  const char* name;
  int parent;  // index of an earlier bone, -1 for the main bone
  Vector3 pivot;
  CapsuleCollider::Direction direction;
  // Capsule centre measured from this bone's own pivot. Half the length along the direction puts
  // one end at the joint, as with the spine: 0.225 for a length of 0.45. The hips are centred on
  // their pivot instead.
  Vector3 center;
  float radius;
  float length;
  float mass;
  // Read only when a joint is made, so the main bone's 0 has no effect.
  float swing;  // degrees
};

// Parents are positions in this list, so inserting or reordering rows means renumbering them, and
// a parent must come before its children. Heights add up down the tree: hips at 1.02, upper leg
// pivot at 0.92, knee at 0.47, and the lower leg's 0.45 length ends at 0.02, just above the floor.
std::vector<Bone> HumanoidBones() {
  using D = CapsuleCollider::Direction;
  return {
      {"Hips", -1, {0, 1.02f, 0}, D::Y, {0, 0, 0}, 0.15f, 0.3f, 3.0f, 0},
      {"Spine", 0, {0, 0.15f, 0}, D::Y, {0, 0.225f, 0}, 0.14f, 0.45f, 3.0f, 30},
      {"Head", 1, {0, 0.5f, 0}, D::Y, {0, 0.13f, 0}, 0.11f, 0.26f, 1.0f, 35},
      {"UpperArm.L", 1, {-0.22f, 0.4f, 0}, D::X, {-0.15f, 0, 0}, 0.05f, 0.3f, 0.6f, 70},
      {"LowerArm.L", 3, {-0.3f, 0, 0}, D::X, {-0.14f, 0, 0}, 0.045f, 0.28f, 0.5f, 60},
      {"UpperArm.R", 1, {0.22f, 0.4f, 0}, D::X, {0.15f, 0, 0}, 0.05f, 0.3f, 0.6f, 70},
      {"LowerArm.R", 5, {0.3f, 0, 0}, D::X, {0.14f, 0, 0}, 0.045f, 0.28f, 0.5f, 60},
      {"UpperLeg.L", 0, {-0.1f, -0.1f, 0}, D::Y, {0, -0.225f, 0}, 0.07f, 0.45f, 1.5f, 45},
      {"LowerLeg.L", 7, {0, -0.45f, 0}, D::Y, {0, -0.225f, 0}, 0.06f, 0.45f, 1.0f, 60},
      {"UpperLeg.R", 0, {0.1f, -0.1f, 0}, D::Y, {0, -0.225f, 0}, 0.07f, 0.45f, 1.5f, 45},
      {"LowerLeg.R", 9, {0, -0.45f, 0}, D::Y, {0, -0.225f, 0}, 0.06f, 0.45f, 1.0f, 60},
  };
}

// Expects a count of at least 1, which Parse ensures; zero would leave main without a body to
// push. The first link gets parent -1 and so becomes the main bone.
std::vector<Bone> ChainBones(int count) {
  std::vector<Bone> bones;
  for (int i = 0; i < count; ++i) {
    // Later pivots are one bone length (0.5) above the parent's, so each link starts where the
    // previous one ends. Five links have pivots at 0.12, 0.62, 1.12, 1.62 and 2.12.
    const Vector3 pivot = i == 0 ? Vector3(0, 0.12f, 0) : Vector3(0, 0.5f, 0);
    bones.push_back({"Link", i - 1, pivot, CapsuleCollider::Direction::Y, {0, 0.25f, 0}, 0.1f, 0.5f, 1.0f, 40});
  }
  return bones;
}

// Builds the bones under root: rigid body, capsule and (but for the main bone) a joint to the parent.
void BuildRagdoll(engine::World& world, engine::Transform& root, const std::vector<Bone>& bones) {
  // Kept in step with bones, so a parent index finds its body here. The pointers must stay valid
  // while further objects and components are added.
  std::vector<engine::Rigidbody*> made;
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone& bone = bones[i];
    // Looks up a body made in an earlier pass; a parent index equal to or above i would read past
    // the end of made.
    engine::Transform* parent = bone.parent < 0 ? &root : &made[static_cast<size_t>(bone.parent)]->GetTransform();
    std::string name = bone.name;
    // Chain bones all share one name, so the index tells them apart: Link_0, Link_1 and so on.
    if (name == "Link") name += "_" + std::to_string(i);
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.GetTransform().SetLocalPosition(bone.pivot);
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(bone.mass);
    body.SetAngularDrag(0.5f);
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetDirection(bone.direction);
    capsule.SetCenter(bone.center);
    capsule.SetRadius(bone.radius);
    capsule.SetHeight(bone.length);
    // The main bone stays without a joint, so nothing ties it to the root and the whole ragdoll
    // can fall.
    if (bone.parent >= 0) {
      auto& joint = object.AddComponent<engine::CharacterJoint>();
      joint.connectedBody = made[static_cast<size_t>(bone.parent)];
      // Points along the bone away from its joint, taking the sign from the capsule centre:
      // LowerArm.L with x -0.14 gives (-1, 0, 0), the legs give (0, -1, 0) and the spine (0, 1,
      // 0).
      joint.axis = bone.direction == CapsuleCollider::Direction::X ? Vector3(bone.center.x > 0 ? 1.0f : -1.0f, 0, 0)
                                                                     : Vector3(0, bone.center.y < 0 ? -1.0f : 1.0f, 0);
      joint.swingLimit = bone.swing;
      joint.twistLimit = 15.0f;
    }
    made.push_back(&body);
  }
}

// Succeeds only if the whole text is one number in range: "5x", " 5", "+5" and empty text all
// fail. For floats from_chars also accepts "inf" and "nan", so callers have to check the range
// themselves.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseVector(std::string_view text, Vector3& value) {
  float parts[3];
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',');
    // The first two parts must be followed by a comma and the last must not. "1,2" fails on its
    // second part, "1,2,3,4" on its third.
    if ((i < 2) == (comma == std::string_view::npos)) return false;
    // On the last part comma is npos, so substr takes all the remaining text.
    if (!ParseNumber(text.substr(0, comma), parts[i]) || !std::isfinite(parts[i])) return false;
    text = i < 2 ? text.substr(comma + 1) : std::string_view();
  }
  value = Vector3(parts[0], parts[1], parts[2]);
  return true;
}

// Returns the options, or an error message naming what is wrong.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // An empty error together with no options is the signal for help, which main answers with the
    // usage text and exit code 0. Every other failure must therefore set a message.
    if (option == "--help") {
      error.clear();
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = option.rfind("--", 0) == 0 ? "option " + option + " needs a value" : "unknown argument '" + option + "'";
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like, so an impulse such as -1,0,0 is not mistaken
    // for an option. The extra increment makes the loop advance by pairs, and a repeated option
    // overwrites the earlier value.
    const std::string& value = args[++i];
    bool good = true;
    if (option == "--out") {
      options.out = value;
      good = !value.empty();
    } else if (option == "--layout") {
      options.layout = value;
      good = value == "humanoid" || value == "chain";
    } else if (option == "--bones") {
      good = ParseNumber(value, options.bones) && options.bones >= 1 && options.bones <= 64;
    } else if (option == "--impulse") {
      good = ParseVector(value, options.impulse);
    } else if (option == "--seed") {
      good = ParseNumber(value, options.seed);
    } else if (option == "--time") {
      // A NaN fails the first comparison and infinity the second, so neither gets through.
      good = ParseNumber(value, options.settings.recordTime) && options.settings.recordTime > 0.0f &&
             options.settings.recordTime <= 600.0f;
    } else if (option == "--interval") {
      good = ParseNumber(value, options.settings.interval) && options.settings.interval > 0.0f;
    } else {
      error = "unknown option '" + option + "'";
      return std::nullopt;
    }
    if (!good) {
      error = "bad value '" + value + "' for " + option;
      return std::nullopt;
    }
  }
  // Checked after the loop because options may come in any order.
  if (options.out.empty()) {
    error = "--out FILE is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<Options> parsed = Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    if (error.empty()) {
      std::cout << kUsage;
      return 0;
    }
    std::cerr << "RecordFall: " << error << "\n" << kUsage;
    return 2;
  }
  const Options& options = *parsed;

  engine::World world(options.seed);
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  physics.SetAutoSimulation(false);
  engine::GameObject& floor = world.CreateGameObject("Floor");
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, the level the bone heights
  // are measured from.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({50, 1, 50});

  engine::GameObject& skin = world.CreateGameObject("Skin");
  BuildRagdoll(world, skin.GetTransform(),
               options.layout == "chain" ? ChainBones(options.bones) : HumanoidBones());
  physics.Simulate(options.settings.step);  // joins the bones before anything moves

  Vector3 impulse = options.impulse;
  if (options.seed != 0) {
    // The spread applies to each axis separately. The default 0,2,-8 has a length of about 8.25,
    // so each component shifts by up to about 1.65 and z ends between roughly -9.65 and -6.35.
    const float spread = glm::length(impulse) * 0.2f;
    engine::Random& random = world.GetRandom();
    impulse += Vector3(random.Range(-spread, spread), random.Range(-spread, spread), random.Range(-spread, spread));
  }
  auto bodies = engine::FallRecorder::CollectBodies(skin.GetTransform());
  // Relies on CollectBodies listing the main bone first. The push comes after the joining step and
  // before Record, so the recording starts with the impulse already applied.
  bodies.front()->AddForce(impulse, engine::ForceMode::Impulse);

  const engine::PhysicsToAnimationDatas recording =
      engine::FallRecorder::Record(physics, skin.GetTransform(), options.settings);

  // Opened only once the recording is done, so a run that stops earlier leaves an existing file
  // untouched. Binary mode keeps line endings the same on every platform.
  std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
  if (file) file << engine::WriteRecord(const_cast<engine::PhysicsToAnimationDatas&>(recording)).dump(1) << "\n";
  // Tested again after the write, so a failed open and an error while writing both end in this
  // message and exit code 1; bad arguments give 2.
  if (!file) {
    std::cerr << "RecordFall: cannot write '" << options.out << "'\n";
    return 1;
  }
  std::cout << "RecordFall: " << recording.datas.size() << " tracks of "
            << (recording.datas.empty() ? 0 : recording.datas.front().frames.size()) << " frames written to "
            << options.out << "\n";
  return 0;
}
