/*
 * Gathers what one frame draws from the world into a FrameDescription that holds its own copies
 * and shared meshes. The main camera comes first: its matrices feed the views that decide which
 * renderers are kept, and without a camera the frame is returned with its defaults. Static meshes,
 * skinned meshes and particles follow, and debug shapes are appended last to the same frame.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Visibility.h"

namespace engine {
namespace {

// One colour for each sub-mesh. The last material serves the sub-meshes beyond the list, so three
// sub-meshes with two materials take colours 0, 1, 1; without materials they are white.
std::vector<Color> SubMeshColors(const Mesh& mesh, const std::vector<Material>& materials) {
  std::vector<Color> colors;
  for (size_t i = 0; i < mesh.GetSubMeshes().size(); ++i) {
    colors.push_back(materials.empty() ? Color::White() : materials[std::min(i, materials.size() - 1)].color);
  }
  return colors;
}

// Whether the renderer shows in the views: in one, or casting a shadow into one. Sets `inView`.
bool Shows(Renderer& renderer, World& world, const CameraViews& views, bool& inView) {
  const std::optional<Bounds> box = RendererBounds::Of(renderer, world);
  if (!box) return false;
  inView = views.Contains(*box);
  return inView || (renderer.shadowCastingMode == ShadowCastingMode::On && views.ShadowReaches(*box));
}

// The colours are read through the mesh pointer, so moving it into the draw has to come last.
MeshDraw Draw(std::shared_ptr<Mesh> mesh, const Renderer& renderer, bool inView) {
  MeshDraw draw;
  draw.inView = inView;
  draw.colors = SubMeshColors(*mesh, renderer.materials);
  draw.model = renderer.GetTransform().GetLocalToWorldMatrix();
  draw.castShadows = renderer.shadowCastingMode == ShadowCastingMode::On;
  draw.receiveShadows = renderer.receiveShadows;
  draw.mesh = std::move(mesh);
  return draw;
}

// Each bone's world transform times its bind pose; a bone that is gone stays where the
// renderer is.
std::vector<Matrix4> BonePalette(const SkinnedMeshRenderer& renderer, const Mesh& mesh) {
  const auto& bindPoses = mesh.GetBindPoses();
  // The mesh's bind poses set the palette's size, and surplus renderer bones are ignored. Entries
  // left unfilled hold the renderer's own matrix without a bind pose, which moves their vertices
  // as an unskinned mesh would.
  std::vector<Matrix4> palette(bindPoses.size(), renderer.GetTransform().GetLocalToWorldMatrix());
  for (size_t i = 0; i < palette.size() && i < renderer.bones.size(); ++i) {
    if (const Transform* bone = renderer.bones[i].Get()) palette[i] = bone->GetLocalToWorldMatrix() * bindPoses[i];
  }
  return palette;
}

// Where the camera's view meets the ground, or the camera's foot when it looks up.
Vector3 GroundFocus(const Camera& camera) {
  Vector3 position = camera.GetTransform().GetPosition(), forward = camera.GetTransform().GetForward();
  // A level or nearly level view would divide by almost zero and throw the focus far away.
  // Otherwise, from height 10 with forward.y -0.5, the ground lies 20 units along the view.
  if (forward.y > -0.05f) return {position.x, 0.0f, position.z};
  return position + forward * (-position.y / forward.y);
}

}  // namespace

FrameDescription FrameBuilder::Build(World& world, const FrameOptions& options) {
  FrameDescription frame;
  const Camera* camera = Camera::GetMain(world);
  if (!camera) return frame;
  frame.hasCamera = true;
  frame.view = CameraMatrix::View(*camera);
  frame.projection = CameraMatrix::Projection(*camera);
  frame.cameraPosition = camera->GetTransform().GetPosition();
  frame.light.shadowCenter = GroundFocus(*camera);
  CameraViews views(frame.light.towardLight);
  // Must precede the loops below, as Shows tests each renderer's box against these views.
  views.Add(frame.projection * frame.view);

  bool inView = true;
  for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    auto* filter = renderer->GetGameObject().GetComponent<MeshFilter>();
    if (!renderer->IsEnabled() || !filter || !Shows(*renderer, world, views, inView)) continue;
    frame.meshes.push_back(Draw(filter->mesh.GetShared(world), *renderer, inView));
  }
  for (SkinnedMeshRenderer* renderer : world.FindObjectsOfType<SkinnedMeshRenderer>()) {
    if (!renderer->IsEnabled() || !Shows(*renderer, world, views, inView)) continue;
    std::shared_ptr<Mesh> mesh = renderer->mesh.GetShared(world);
    MeshDraw draw = Draw(mesh, *renderer, inView);
    // Skinning needs both weights in the mesh and bones on the renderer; with either missing the
    // palette stays empty and the mesh moves with its model matrix.
    if (!mesh->GetBoneWeights().empty() && !renderer->bones.empty()) draw.bones = BonePalette(*renderer, *mesh);
    frame.meshes.push_back(std::move(draw));
  }
  for (const ParticleSystem* effect : world.FindObjectsOfType<ParticleSystem>()) {
    // Particles are added without a test against the views.
    if (effect->IsEnabled()) effect->AddParticles(frame.particles);
  }
  if (options.gizmos) {
    GizmoList gizmos(world, frame);
    for (const GizmoDrawer* drawer : world.FindObjectsOfType<GizmoDrawer>()) {
      if (drawer->IsEnabled()) drawer->DrawGizmos(gizmos);
    }
  }
  return frame;
}

}  // namespace engine
