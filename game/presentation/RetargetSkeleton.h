#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace VelkGames {

// An authoring aid: Retarget gives `to` the bones and root bone of `from`, so that mesh deforms
// with the other skeleton.
class RetargetSkeleton : public engine::Behaviour {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> from;
  engine::Ref<engine::SkinnedMeshRenderer> to;

  void Fields(engine::FieldVisitor& v) override {
    v("from", from);
    v("to", to);
  }

  void Retarget() {
    if (!from || !to) return;
    to->bones = from->bones;
    to->rootBone = from->rootBone;
  }
};

}  // namespace VelkGames
