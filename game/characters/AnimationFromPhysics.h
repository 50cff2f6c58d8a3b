#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Shared.h"
#include "game/characters/FallRecordings.h"

namespace engine {
class Rigidbody;
}

namespace VelkGames::Animation {

// Plays a recorded ragdoll fall back on the bones, one pose per bone and physics step; the
// bones' own bodies are removed when the object is made, so a fall costs no simulation. The
// recordings are shared by every clone, and so are their poses, sampled once per recording.
class AnimationFromPhysics : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Starts an independent playback routine.
  void PlayAnimation();
  // Keeps memory for `count` playbacks running at once (Reserve of the routine scheduler).
  void ReservePlaybacks(size_t count);

  const std::vector<engine::Ref<engine::Transform>>& GetTransforms() const { return transforms; }
  size_t GetRigidbodyCount() const { return rigidbodies.size(); }
  engine::Vector3 GetMainLocalPosition() const { return mainLocalPosition; }

  bool simulateOnStart = true;
  int32_t fixedIndex = -1;  // out of range: a random recording
  engine::Shared<FallRecordings> datas;
  std::vector<std::string> textAssets;  // source files of the recordings; kept for authoring
  engine::Ref<engine::Transform> main;
  float mainY = 0.1f;  // lift of the main bone on every step
  engine::Ref<engine::Transform> root;

 protected:
  void Awake() override;

 private:
  engine::Routine Playback();

  engine::Vector3 mainLocalPosition{0.0f};
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Ref<engine::Transform>> transforms;
};

}  // namespace VelkGames::Animation
