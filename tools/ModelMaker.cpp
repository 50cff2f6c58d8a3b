// Writes the game's models as glTF binary files and the hero's and enemies' bone clips, the same
// bytes for the same seed:
//   ModelMaker [--seed N] [--assets DIR]   (defaults: 1 and the source tree's assets folder)
// Characters are low-poly, vertex-coloured and skinned rigidly, part by part, to the 11-bone
// armature of the character templates; the material colour of a renderer tints the white parts.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/TinyGltf.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::Matrix4;
using OrderedJson = nlohmann::ordered_json;
constexpr float kPi = std::numbers::pi_v<float>;

// The armature of Templates/Skins/*.json and Templates/Hero.json, parents before children.
struct Bone {
  // The name ends up both as the glTF joint's name and as one segment of the clip paths built by
  // BonePath, so renaming a bone changes the models and the clips together.
  const char* name;
  // Index into kBones, or -1 for the root. BoneRootPosition and BonePath both walk up these links
  // and stop at the first negative value.
  int parent;
  Vector3 local;  // position in the parent
};
// The offsets are translations with no rest rotation, so summing them gives a bone's place and the
// bind matrices in AddSkin need no rotation. The arms lie flat along x at rest: the clips have to
// turn them about z to lower them.
const std::array<Bone, 11> kBones = {{
    {"Hips", -1, {0.0f, 1.02f, 0.0f}},
    {"Spine", 0, {0.0f, 0.15f, 0.0f}},
    {"Head", 1, {0.0f, 0.5f, 0.0f}},
    {"UpperArm.L", 1, {-0.22f, 0.4f, 0.0f}},
    {"LowerArm.L", 3, {-0.3f, 0.0f, 0.0f}},
    {"UpperArm.R", 1, {0.22f, 0.4f, 0.0f}},
    {"LowerArm.R", 5, {0.3f, 0.0f, 0.0f}},
    {"UpperLeg.L", 0, {-0.1f, -0.1f, 0.0f}},
    {"LowerLeg.L", 7, {0.0f, -0.45f, 0.0f}},
    {"UpperLeg.R", 0, {0.1f, -0.1f, 0.0f}},
    {"LowerLeg.R", 9, {0.0f, -0.45f, 0.0f}},
}};
// Same order as kBones, because the values index that array. They are also stored as each vertex's
// joint number, and AddSkin lists the joints in this order too, so a bone that is added or moved
// must change in both places.
enum BoneId { kHips, kSpine, kHead, kUpperArmL, kLowerArmL, kUpperArmR, kLowerArmR, kUpperLegL, kLowerLegL, kUpperLegR, kLowerLegR };

// Adds the offsets from the bone up to the root. For kLowerArmL that is (-0.3, 0, 0) + (-0.22,
// 0.4, 0) + (0, 0.15, 0) + (0, 1.02, 0) = (-0.52, 1.57, 0). A plain sum is enough because no bone
// is rotated at rest.
Vector3 BoneRootPosition(int bone) {
  Vector3 at(0.0f);
  for (int b = bone; b >= 0; b = kBones[static_cast<size_t>(b)].parent) at += kBones[static_cast<size_t>(b)].local;
  return at;
}

// The skinned renderer sits on the character's "Body" child, 1 above the feet.
const Vector3 kBodyOffset(0.0f, 1.0f, 0.0f);

// Positions in the character's root space (feet at y = 0), written in the mesh space of "Body".
class ModelBuilder {
 public:
  struct Vertex {
    Vector3 position, normal;
    Color color;
    // The single bone that moves this vertex. Primitive writes it with weight 1, so nothing bends
    // across a joint, and neighbouring pieces overlap there instead.
    int bone;
  };

  // One sub-mesh, drawn with the renderer's material of the same number.
  struct Part {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };

  // Appends three fresh vertices for every triangle and never shares one, so each facet keeps its
  // own normal and looks flat. The indices of a part therefore simply count 0, 1, 2 and so on.
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // Parts appear when first drawn to. Starting with part 1, as the hero does, also creates part
    // 0, which stays empty until something is drawn there. The reference below is taken after the
    // resize because resizing can move the parts.
    if (parts.size() <= static_cast<size_t>(part)) parts.resize(static_cast<size_t>(part) + 1);
    Part& into = parts[static_cast<size_t>(part)];
    for (const Vertex* v : {&a, &b, &c}) {
      into.indices.push_back(static_cast<uint32_t>(into.vertices.size()));
      into.vertices.push_back(*v);
    }
  }
  // A flat quad; corners counter-clockwise seen from the side its normal faces.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, int bone) {
    // The normal comes from the first three corners only, so a, b and c must not lie on one line
    // and d should lie in their plane. For a floor tile, b - a along +z and c - a towards +x and
    // +z give a normal along +y.
    Vector3 n = engine::Normalized(glm::cross(b - a, c - a));
    Triangle({a, n, color, bone}, {b, n, color, bone}, {c, n, color, bone});
    Triangle({a, n, color, bone}, {c, n, color, bone}, {d, n, color, bone});
  }
  // A box from `bottom` to `top` (centres of its end faces), `bottomSize` and `topSize` its x, z sizes there.
  void Block(Vector3 bottom, Vector3 top, glm::vec2 bottomSize, glm::vec2 topSize, Color color, int bone) {
    // `sx` and `sz` are -1 or 1 and pick a corner; the y of each vec2 is the size along z. Both
    // end faces stay horizontal, so shifting `top` sideways makes the block lean rather than turn.
    // Limb is the one that turns it.
    auto corner = [&](bool high, int sx, int sz) {
      glm::vec2 size = high ? topSize : bottomSize;
      return (high ? top : bottom) + Vector3(0.5f * size.x * static_cast<float>(sx), 0.0f, 0.5f * size.y * static_cast<float>(sz));
    };
    // Both rings of corners run in the same order around the block, so corner i of the bottom lies
    // under corner i of the top and the side loop can pair them by index.
    Vector3 b[4] = {corner(false, -1, -1), corner(false, 1, -1), corner(false, 1, 1), corner(false, -1, 1)};
    Vector3 t[4] = {corner(true, -1, -1), corner(true, 1, -1), corner(true, 1, 1), corner(true, -1, 1)};
    Quad(t[0], t[3], t[2], t[1], color, bone);  // top
    Quad(b[0], b[1], b[2], b[3], color, bone);  // bottom
    // Each side joins edge i to j, with j wrapping from 3 back to 0. With the two ends that makes
    // 6 quads, 12 triangles and 36 vertices per block.
    for (int i = 0; i < 4; ++i) {
      int j = (i + 1) % 4;
      Quad(b[i], t[i], t[j], b[j], color, bone);
    }
  }
  void Box(Vector3 center, Vector3 size, Color color, int bone) {
    Block(center - Vector3(0, size.y * 0.5f, 0), center + Vector3(0, size.y * 0.5f, 0), {size.x, size.z}, {size.x, size.z}, color, bone);
  }
  // A faceted ball; `scale` stretches it per axis.
  void Ball(Vector3 center, Vector3 scale, Color color, int bone, int segments = 8, int rings = 5) {
    // Ring 0 is the top pole and ring `rings` the bottom one. Segment `segments` comes round to
    // the angle of segment 0, which closes the ball without a special case.
    auto point = [&](int ring, int segment) {
      float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
      float azimuth = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
      return center + scale * Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
    };
    for (int ring = 0; ring < rings; ++ring) {
      for (int segment = 0; segment < segments; ++segment) {
        Vector3 a = point(ring, segment), b = point(ring, segment + 1), c = point(ring + 1, segment + 1), d = point(ring + 1, segment);
        // At the top pole a and b are the same point, so Quad would take its normal from an edge
        // of no length. One triangle from a, c and d is used instead; in the last ring c and d
        // meet at the bottom pole and a, b and d are used.
        if (ring == 0) {
          Vector3 n = engine::Normalized(glm::cross(c - a, d - a));
          Triangle({a, n, color, bone}, {c, n, color, bone}, {d, n, color, bone});
        } else if (ring == rings - 1) {
          Vector3 n = engine::Normalized(glm::cross(b - a, d - a));
          Triangle({a, n, color, bone}, {b, n, color, bone}, {d, n, color, bone});
        } else {
          Quad(a, b, c, d, color, bone);
        }
      }
    }
  }
  // A pointed cone from a base circle to a tip.
  void Spike(Vector3 base, Vector3 tip, float radius, Color color, int bone, int segments = 6) {
    Vector3 axis = engine::Normalized(tip - base);
    // Any vector not parallel to the axis will do to find a perpendicular one. World up is used
    // unless the axis is nearly vertical (y of 0.9 or more either way), where the cross product
    // would shrink towards zero; x takes over there.
    Vector3 side = engine::Normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    Vector3 other = glm::cross(axis, side);
    for (int s = 0; s < segments; ++s) {
      float a0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      Vector3 p0 = base + radius * (side * std::cos(a0) + other * std::sin(a0));
      Vector3 p1 = base + radius * (side * std::cos(a1) + other * std::sin(a1));
      Vector3 n = engine::Normalized(glm::cross(p1 - p0, tip - p0));
      Triangle({p0, n, color, bone}, {tip, n, color, bone}, {p1, n, color, bone});
      Triangle({p0, -axis, color, bone}, {p1, -axis, color, bone}, {base, -axis, color, bone});
    }
  }
  // A block from one point to another, `thickFrom` and `thickTo` its square sizes at the ends.
  void Limb(Vector3 from, Vector3 to, float thickFrom, float thickTo, Color color, int bone) {
    Vector3 axis = to - from;
    // The part must exist before `vertices` is bound. Otherwise the first Triangle call inside
    // Block would resize `parts` and leave the reference dangling.
    if (parts.size() <= static_cast<size_t>(part)) parts.resize(static_cast<size_t>(part) + 1);
    std::vector<Vertex>& vertices = parts[static_cast<size_t>(part)].vertices;
    // Remembers where this limb starts, as an index because the vector may reallocate while Block
    // adds to it. Only vertices from here on are moved, so earlier shapes in the part stay put.
    size_t first = vertices.size();
    Block(Vector3(0), Vector3(0, glm::length(axis), 0), {thickFrom, thickFrom}, {thickTo, thickTo}, color, bone);
    // The block is built upright at the origin, then turned from +y to the axis and moved to
    // `from`. The thighs point straight down, exactly opposite to +y, a case glm::rotation handles
    // by picking a perpendicular axis itself.
    Matrix4 m = glm::translate(Matrix4(1.0f), from) * glm::mat4_cast(glm::rotation(Vector3(0, 1, 0), engine::Normalized(axis)));
    for (size_t i = first; i < vertices.size(); ++i) {
      vertices[i].position = Vector3(m * glm::vec4(vertices[i].position, 1.0f));
      // With w = 0 the normal is turned but not moved. As the matrix only rotates and translates,
      // no inverse transpose is needed.
      vertices[i].normal = engine::Normalized(Vector3(m * glm::vec4(vertices[i].normal, 0.0f)));
    }
  }

  std::vector<Part> parts;
  // Stays as last set, also after Figure returns, so code that adds details afterwards must set it
  // if it wants another part.
  int part = 0;  // the part new triangles go to
};

// Values are not clamped, and they are written to the file as floats, so a component may go above
// 1. The hero's gold rim relies on this.
Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// --- glTF writing -------------------------------------------------------------------------

class GlbWriter {
 public:
  // Engine axes to glTF's: x mirrored, and with it the winding of every triangle.
  static Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }

  // Turns each part into one primitive, in order, so the part number is the material slot. The
  // mesh node must be node 0, since the scene and AddSkin both refer to it by that position, and
  // the joints follow after it.
  void Write(const ModelBuilder& model, const std::string& name, bool skinned, const std::filesystem::path& file) {
    tinygltf::Model gltf;
    gltf.asset.version = "2.0";
    gltf.asset.generator = "Rivo ModelMaker";
    // The one buffer that holds all the data. It has to exist before Primitive or AddSkin runs,
    // because Add appends to the front buffer.
    gltf.buffers.emplace_back();
    tinygltf::Mesh mesh;
    size_t count = 0;
    for (const ModelBuilder::Part& part : model.parts) {
      mesh.primitives.push_back(Primitive(gltf, part, skinned));
      count += part.vertices.size();
    }
    mesh.name = name;
    gltf.meshes.push_back(mesh);

    tinygltf::Node meshNode;
    meshNode.name = name;
    meshNode.mesh = 0;
    gltf.nodes.push_back(meshNode);
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    if (skinned) AddSkin(gltf, scene);
    gltf.scenes.push_back(scene);
    gltf.defaultScene = 0;

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The flags mean no pretty printing and binary output. The model is serialised into memory
    // first, so a failure throws before the folder or the file is touched.
    if (!writer.WriteGltfSceneToStream(&gltf, out, false, true)) throw std::runtime_error("cannot write " + file.string());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << out.str();
    std::cout << "wrote " << file.string() << " (" << count << " vertices)\n";
  }

 private:
  static tinygltf::Primitive Primitive(tinygltf::Model& gltf, const ModelBuilder::Part& part, bool skinned) {
    std::vector<float> positions, normals, colors, weights;
    std::vector<uint16_t> joints;
    // Starts inside out so that the first vertex sets both bounds. glTF requires the minimum and
    // maximum on the position accessor, and they are taken after mirroring so that they match the
    // stored values.
    Vector3 low(1e9f), high(-1e9f);
    for (const auto& v : part.vertices) {
      // Skinned models move from root space to the space of "Body", while props keep their own
      // origin. The left knee at (-0.1, 0.47, 0) is stored as (0.1, -0.53, 0). Normals are
      // directions, so they are mirrored but not shifted.
      Vector3 p = Mirror(skinned ? v.position - kBodyOffset : v.position), n = Mirror(v.normal);
      low = glm::min(low, p);
      high = glm::max(high, p);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      normals.insert(normals.end(), {n.x, n.y, n.z});
      colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
      joints.insert(joints.end(), {static_cast<uint16_t>(v.bone), 0, 0, 0});
      weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
    }
    std::vector<uint32_t> indices;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      // Mirroring one axis turns every triangle inside out, and swapping its last two corners
      // turns it back. Dropping either the swap or the mirroring alone would flip the faces.
      indices.insert(indices.end(), {part.indices[i], part.indices[i + 2], part.indices[i + 1]});
    }
    const auto count = part.vertices.size();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = Add(gltf, positions.data(), positions.size() * 4, count, TINYGLTF_TYPE_VEC3,
                                           TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    // Must follow directly on the position Add, as `back()` is whichever accessor was added last.
    gltf.accessors.back().minValues = {low.x, low.y, low.z};
    gltf.accessors.back().maxValues = {high.x, high.y, high.z};
    primitive.attributes["NORMAL"] = Add(gltf, normals.data(), normals.size() * 4, count, TINYGLTF_TYPE_VEC3,
                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["COLOR_0"] = Add(gltf, colors.data(), colors.size() * 4, count, TINYGLTF_TYPE_VEC4,
                                          TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    // Props skip both attributes, so the bone number 0 that their shapes pass has no effect in the
    // file.
    if (skinned) {
      primitive.attributes["JOINTS_0"] = Add(gltf, joints.data(), joints.size() * 2, count, TINYGLTF_TYPE_VEC4,
                                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ARRAY_BUFFER);
      primitive.attributes["WEIGHTS_0"] = Add(gltf, weights.data(), weights.size() * 4, count, TINYGLTF_TYPE_VEC4,
                                              TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    primitive.indices = Add(gltf, indices.data(), indices.size() * 4, indices.size(), TINYGLTF_TYPE_SCALAR,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return primitive;
  }

  // Copies the data to the end of the buffer, describes it with a view and an accessor of its own,
  // and returns the accessor's index. The start is padded to 4 bytes, as glTF wants data aligned
  // to its component size. Today's streams are all multiples of 4 already (joints take 8 bytes a
  // vertex), so the padding matters only once a tighter one is added.
  static int Add(tinygltf::Model& gltf, const void* data, size_t bytes, size_t count, int type, int componentType, int target) {
    auto& buffer = gltf.buffers.front().data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* raw = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), raw, raw + bytes);
    gltf.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(gltf.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    gltf.accessors.push_back(accessor);
    return static_cast<int>(gltf.accessors.size() - 1);
  }

  // Adds one node per bone and the matrices that tie the mesh to them. It has to run after the
  // mesh node is in place, which makes `first` 1 and the joints nodes 1 to 11.
  static void AddSkin(tinygltf::Model& gltf, tinygltf::Scene& scene) {
    const Matrix4 mirror = glm::scale(Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f));
    tinygltf::Skin skin;
    std::vector<float> inverseBinds;
    const int first = static_cast<int>(gltf.nodes.size());
    for (size_t b = 0; b < kBones.size(); ++b) {
      tinygltf::Node joint;
      joint.name = kBones[b].name;
      // Only the root needs the body offset removed, since the others are relative to their
      // parent. Hips at y = 1.02 becomes 0.02, matching the shift Primitive applies to the
      // vertices.
      Vector3 local = Mirror(kBones[b].parent < 0 ? kBones[b].local - kBodyOffset : kBones[b].local);
      joint.translation = {local.x, local.y, local.z};
      gltf.nodes.push_back(joint);
      // Joints are listed in kBones order, so the bone number in a vertex is directly its position
      // in this list.
      skin.joints.push_back(first + static_cast<int>(b));
      // Mesh space ("Body") to the bone's space at the bind pose, in glTF's axes.
      Matrix4 bind = glm::translate(Matrix4(1.0f), kBodyOffset - BoneRootPosition(static_cast<int>(b)));
      // Mirroring on both sides goes from glTF's axes to the engine's, applies the shift and goes
      // back. For a pure translation this just negates x: LowerArm.L's 0.52 becomes -0.52.
      Matrix4 gltfBind = mirror * bind * mirror;
      const float* m = glm::value_ptr(gltfBind);
      // glm stores matrices column by column, as glTF expects, so the 16 floats go in unchanged.
      inverseBinds.insert(inverseBinds.end(), m, m + 16);
    }
    for (size_t b = 0; b < kBones.size(); ++b) {
      // Links children by node index. Hips has no parent and is skipped here; it becomes a root of
      // the scene below, beside the mesh node.
      if (kBones[b].parent >= 0) gltf.nodes[static_cast<size_t>(first + kBones[b].parent)].children.push_back(first + static_cast<int>(b));
    }
    skin.skeleton = first;
    skin.inverseBindMatrices = Add(gltf, inverseBinds.data(), inverseBinds.size() * 4, kBones.size(), TINYGLTF_TYPE_MAT4,
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, -1);
    // The matrices are neither vertex nor index data, so their view gets 0, tinygltf's value for
    // no target. `back()` is the view that Add has just made.
    gltf.bufferViews.back().target = 0;
    gltf.skins.push_back(skin);
    gltf.nodes.front().skin = 0;
    scene.nodes.push_back(first);
  }
};

// --- characters ---------------------------------------------------------------------------

// How one character differs from another; positions follow the shared armature.
struct Build {
  // The character functions fill the first five numbers by position, so their order here matters.
  // The grunt's {0.42, 0.5, 0.3, 0.15, 0.22} means a torso 0.42 wide at the hips and 0.5 at the
  // shoulders, 0.3 deep, limbs of 0.15 and a head radius of 0.22.
  float torsoBottom, torsoTop;      // x widths of the torso at the hips and shoulders
  float depth;                      // z size of the torso
  float limb;                       // thickness of arms and legs
  float headRadius;
  Color body = Rgb(1, 1, 1);        // tinted by the material colour
  Color accent = Rgb(0.35f, 0.35f, 0.38f);
  Color face = Rgb(0.08f, 0.08f, 0.1f);
  // With both parts left at 0 the whole figure is one sub-mesh with one material. Different
  // numbers split it in two.
  int skinPart = 0;   // head and arms
  int clothPart = 0;  // torso and legs
};

// Builds the shared body around the bones' rest positions, so moving a bone in kBones reshapes
// every character. It reads all of `b` at once, so colours and parts must be set before the call,
// and it leaves `m.part` at the skin part.
void Figure(ModelBuilder& m, const Build& b) {
  auto at = [](int bone) { return BoneRootPosition(bone); };
  Vector3 hips = at(kHips), neck = at(kHead);
  m.part = b.clothPart;
  // Torso and belt.
  m.Block(hips - Vector3(0, 0.08f, 0), neck - Vector3(0, 0.05f, 0), {b.torsoBottom, b.depth}, {b.torsoTop, b.depth * 1.1f}, b.body, kSpine);
  // The belt spans y = 0.90 to 1.04 and overlaps the torso, which starts at 0.94. It follows the
  // hips while the torso follows the spine, so it covers the place where the two bones part.
  m.Block(hips - Vector3(0, 0.12f, 0), hips + Vector3(0, 0.02f, 0), {b.torsoBottom * 1.05f, b.depth * 1.05f},
          {b.torsoBottom * 1.05f, b.depth * 1.05f}, b.accent, kHips);
  // Legs, feet.
  for (int side : {0, 1}) {
    int upper = side ? kUpperLegR : kUpperLegL, lower = side ? kLowerLegR : kLowerLegL;
    Vector3 knee = at(lower);
    m.Limb(at(upper), knee, b.limb * 1.15f, b.limb, b.body, upper);
    // The shin runs from the knee at 0.47 down to 0.08 and ends inside the foot, a box from 0 to
    // 0.1, so the sole rests on the ground. There is no ankle bone, so the foot turns with the
    // lower leg.
    m.Limb(knee, Vector3(knee.x, 0.08f, knee.z), b.limb, b.limb * 0.9f, b.accent, lower);
    m.Box(Vector3(knee.x, 0.05f, knee.z + 0.06f), Vector3(b.limb * 1.1f, 0.1f, b.limb * 1.6f), b.face, lower);
  }
  // Arms, hands.
  m.part = b.skinPart;
  for (int side : {0, 1}) {
    int upper = side ? kUpperArmR : kUpperArmL, lower = side ? kLowerArmR : kLowerArmL;
    Vector3 elbow = at(lower);
    // There is no hand bone either. The forearm continues the line of the upper arm for 95% of its
    // length: 0.3 * 0.95 = 0.285 past the elbow, which puts the left hand at x = -0.805.
    Vector3 hand = elbow + (elbow - at(upper)) * 0.95f;
    m.Limb(at(upper), elbow, b.limb * 1.05f, b.limb * 0.95f, b.body, upper);
    m.Limb(elbow, hand, b.limb * 0.95f, b.limb * 0.85f, b.body, lower);
    m.Ball(hand, Vector3(b.limb * 0.7f), b.accent, lower, 6, 4);
  }
  // Head with eyes.
  Vector3 head = neck + Vector3(0, b.headRadius * 0.95f, 0);
  m.Ball(head, Vector3(b.headRadius), b.body, kHead);
  for (float side : {-1.0f, 1.0f}) {
    // The eyes mark +z as the front. Centred at 0.88 of the radius and 0.12 deep, they reach 0.94,
    // just beyond the round surface, which is at about 0.91 there.
    m.Box(head + Vector3(side * b.headRadius * 0.38f, b.headRadius * 0.15f, b.headRadius * 0.88f),
          Vector3(b.headRadius * 0.22f, b.headRadius * 0.28f, b.headRadius * 0.12f), b.face, kHead);
  }
}

ModelBuilder Grunt() {
  ModelBuilder m;
  Build b{0.42f, 0.5f, 0.3f, 0.15f, 0.22f};
  Figure(m, b);
  // A round helmet with a crest.
  Vector3 head = BoneRootPosition(kHead) + Vector3(0, 0.21f, 0);
  // The 0.21 used for the head's centre repeats Figure's headRadius * 0.95 (0.22 * 0.95 = 0.209),
  // so a new head radius needs a new number here as well.
  m.Ball(head + Vector3(0, 0.06f, -0.02f), Vector3(0.25f, 0.17f, 0.25f), b.accent, kHead);
  m.Box(head + Vector3(0, 0.22f, -0.02f), Vector3(0.06f, 0.12f, 0.38f), Rgb(0.9f, 0.85f, 0.2f), kHead);
  return m;
}

ModelBuilder Brute() {
  ModelBuilder m;
  Build b{0.55f, 0.85f, 0.42f, 0.22f, 0.17f};
  b.accent = Rgb(0.25f, 0.18f, 0.12f);
  Figure(m, b);
  // Shoulder plates with spikes, horns on a small head.
  for (float side : {-1.0f, 1.0f}) {
    Vector3 shoulder = BoneRootPosition(side < 0 ? kUpperArmL : kUpperArmR) + Vector3(side * 0.05f, 0.1f, 0);
    // Plates and their spikes are bound to the upper arm rather than the spine, so they tilt with
    // the arm when it swings.
    m.Ball(shoulder, Vector3(0.2f, 0.13f, 0.22f), Rgb(0.55f, 0.55f, 0.58f), side < 0 ? kUpperArmL : kUpperArmR, 6, 4);
    m.Spike(shoulder + Vector3(0, 0.1f, 0), shoulder + Vector3(side * 0.08f, 0.32f, 0), 0.06f, Rgb(0.92f, 0.9f, 0.85f),
            side < 0 ? kUpperArmL : kUpperArmR);
    Vector3 head = BoneRootPosition(kHead) + Vector3(side * 0.12f, 0.25f, 0);
    m.Spike(head, head + Vector3(side * 0.18f, 0.22f, 0.04f), 0.05f, Rgb(0.92f, 0.9f, 0.85f), kHead);
  }
  return m;
}

ModelBuilder Runner() {
  ModelBuilder m;
  Build b{0.3f, 0.36f, 0.22f, 0.1f, 0.2f};
  b.accent = Rgb(0.2f, 0.2f, 0.22f);
  Figure(m, b);
  // Long pointed ears and a scarf trailing behind.
  Vector3 head = BoneRootPosition(kHead) + Vector3(0, 0.19f, 0);
  for (float side : {-1.0f, 1.0f}) {
    m.Spike(head + Vector3(side * 0.14f, 0.08f, 0), head + Vector3(side * 0.34f, 0.42f, -0.08f), 0.06f, b.body, kHead);
  }
  Vector3 neck = BoneRootPosition(kHead);
  m.Block(neck - Vector3(0, 0.06f, 0), neck + Vector3(0, 0.02f, 0), {0.36f, 0.3f}, {0.36f, 0.3f}, Rgb(0.15f, 0.55f, 0.95f), kSpine);
  // The tail hangs from y = -0.02 to -0.4 below the neck, its lower end further back (z = -0.2
  // against -0.16). The torso's back is at about -0.12, so the tail hangs clear of it.
  m.Block(neck - Vector3(0.08f, 0.4f, 0.2f), neck - Vector3(0.08f, 0.02f, 0.16f), {0.12f, 0.03f}, {0.12f, 0.03f},
          Rgb(0.15f, 0.55f, 0.95f), kSpine);
  return m;
}

ModelBuilder Hero() {
  ModelBuilder m;
  // The material is the skin tone; clothes are darker shades of it.
  // Skin (material 0) for head and arms, armour (material 1) for torso and legs.
  Build b{0.44f, 0.58f, 0.3f, 0.15f, 0.21f};
  b.accent = Rgb(0.35f, 0.35f, 0.4f);
  b.clothPart = 1;
  Figure(m, b);
  Vector3 hips = BoneRootPosition(kHips), neck = BoneRootPosition(kHead);
  // A breastplate with a gold rim, a red headband and dark hair.
  m.part = 1;
  // Figure ends on the skin part, so the armour part is selected again first. The plate is white
  // to take the full colour of the armour material.
  m.Block(hips + Vector3(0, 0.1f, 0.02f), neck - Vector3(0, 0.12f, -0.02f), {0.46f, 0.32f}, {0.6f, 0.34f}, Rgb(1, 1, 1), kSpine);
  // Red and green above 1 make up for a dark material: under a red of 0.4, 2.2 comes out as 0.88,
  // where a plain 1 would stay at 0.4.
  m.Block(hips + Vector3(0, 0.04f, 0.02f), hips + Vector3(0, 0.1f, 0.02f), {0.47f, 0.33f}, {0.47f, 0.33f}, Rgb(2.2f, 1.7f, 0.3f), kSpine);
  m.part = 0;
  Vector3 head = neck + Vector3(0, 0.2f, 0);
  m.Ball(head + Vector3(0, 0.07f, -0.04f), Vector3(0.22f, 0.17f, 0.22f), Rgb(0.3f, 0.18f, 0.1f), kHead);
  // At 0.45 wide the band reaches 0.225 from the centre, slightly more than the hair's 0.22 and
  // the head's 0.21, so it stays visible around them.
  m.Block(head + Vector3(0, 0.02f, 0), head + Vector3(0, 0.08f, 0), {0.45f, 0.45f}, {0.45f, 0.45f}, Rgb(1.0f, 0.25f, 0.25f), kHead);
  return m;
}

// --- props --------------------------------------------------------------------------------

ModelBuilder ChainLink() {
  // An oval ring lying in the x-y plane around the chain's direction (x), 0.2 long.
  ModelBuilder m;
  const Color steel = Rgb(0.78f, 0.8f, 0.85f);
  const int segments = 10;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2.0f * kPi * static_cast<float>(s) / segments, a1 = 2.0f * kPi * static_cast<float>(s + 1) / segments;
    // The centre line is an ellipse 0.22 long and 0.13 high, and the thickness of the limbs comes
    // on top. The last segment ends at a full turn, where the first began, so the ring closes.
    Vector3 p0(0.11f * std::cos(a0), 0.065f * std::sin(a0), 0), p1(0.11f * std::cos(a1), 0.065f * std::sin(a1), 0);
    m.Limb(p0, p1, 0.035f, 0.035f, steel, 0);
  }
  return m;
}

ModelBuilder WeaponHead(std::mt19937& random) {
  // A heavy ball with spikes in seeded directions.
  ModelBuilder m;
  m.Ball(Vector3(0), Vector3(0.42f), Rgb(0.3f, 0.3f, 0.34f), 0, 10, 7);
  for (int i = 0; i < 14; ++i) {
    // Equal steps in height give each spike an equal share of the sphere's surface. With 14 spikes
    // y runs from 0.929 down to -0.929, so no spike sits exactly on a pole and r stays above zero.
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 14.0f;
    // A turn of 2.4 radians, close to the golden angle, keeps neighbouring spikes from lining up.
    // The seed then shifts each by up to 0.2 radians either way: a draw from -100 to 100 times
    // 0.002.
    float r = std::sqrt(1.0f - y * y), a = 2.4f * static_cast<float>(i) + static_cast<float>(static_cast<int>(random() % 201) - 100) * 0.002f;
    Vector3 d(r * std::cos(a), y, r * std::sin(a));
    // The base lies at 0.36, inside the ball's 0.42, so no gap shows around it, and the tip stands
    // 0.26 clear of the surface.
    m.Spike(d * 0.36f, d * 0.68f, 0.08f, Rgb(0.85f, 0.86f, 0.9f), 0, 5);
  }
  return m;
}

ModelBuilder Gate() {
  // Two posts and a chequered banner, 6 wide, standing on the finish line; scaled in y to open.
  ModelBuilder m;
  const Color post = Rgb(0.95f, 0.95f, 0.97f);
  for (float x : {-3.0f, 3.0f}) m.Box(Vector3(x, 2.0f, 0), Vector3(0.35f, 4.0f, 0.35f), post, 0);
  for (int i = 0; i < 12; ++i) {
    for (int row = 0; row < 2; ++row) {
      Color c = (i + row) % 2 ? Rgb(0.1f, 0.1f, 0.12f) : Rgb(0.97f, 0.97f, 0.97f);
      // Twelve panels 0.5 wide, centred from -2.75 to 2.75, fill exactly -3 to 3, the distance
      // between the post centres. The two rows cover y = 3.35 to 4.15, a little above the 4-high
      // posts.
      m.Box(Vector3(-2.75f + 0.5f * static_cast<float>(i), 3.55f + 0.4f * static_cast<float>(row), 0), Vector3(0.5f, 0.4f, 0.15f), c, 0);
    }
  }
  return m;
}

ModelBuilder Arena(std::mt19937& random) {
  // A 1 x 1 arena (the level scales it to 40 x 40) of light tiles with a raised border, in a
  // wide field of grass that fills the view around it.
  ModelBuilder m;
  const int tiles = 10;
  for (int i = 0; i < tiles; ++i) {
    for (int j = 0; j < tiles; ++j) {
      float x0 = -0.5f + static_cast<float>(i) / tiles, z0 = -0.5f + static_cast<float>(j) / tiles;
      float x1 = x0 + 1.0f / tiles, z1 = z0 + 1.0f / tiles;
      // The two tones stay distinct whatever the seed: the random part adds at most 0.04, giving
      // 0.80 to 0.84 and 0.86 to 0.90.
      float tone = ((i + j) % 2 ? 0.86f : 0.8f) + static_cast<float>(random() % 101) * 0.0004f;
      m.Quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, Rgb(tone, tone * 0.97f, tone * 0.9f), 0);
    }
  }
  const Color border = Rgb(0.55f, 0.42f, 0.3f);
  const float w = 0.02f, h = 0.5f;  // border width in arena widths, height in units (the level scales x and z only)
  // The two borders along x are longer by a border width at each end and fill the corners. The two
  // along z are exactly 1 long and fit between them, so no blocks overlap.
  m.Block({0, 0, -0.5f - w * 0.5f}, {0, h, -0.5f - w * 0.5f}, {1 + 2 * w, w}, {1 + 2 * w, w}, border, 0);
  m.Block({0, 0, 0.5f + w * 0.5f}, {0, h, 0.5f + w * 0.5f}, {1 + 2 * w, w}, {1 + 2 * w, w}, border, 0);
  m.Block({-0.5f - w * 0.5f, 0, 0}, {-0.5f - w * 0.5f, h, 0}, {w, 1}, {w, 1}, border, 0);
  m.Block({0.5f + w * 0.5f, 0, 0}, {0.5f + w * 0.5f, h, 0}, {w, 1}, {w, 1}, border, 0);
  // Grass around, in patches of two greens, down a little so it never fights the tiles.
  const float far = 4.0f, step = 0.5f;
  for (float x = -far; x < far; x += step) {
    for (float z = -far; z < far; z += step) {
      // Skips patches wholly under the arena. With a step of 0.5 these are the four that start at
      // -0.5 or 0 on each axis, so the hole matches the tiles exactly. They are skipped before the
      // draw and use up no random number.
      if (x >= -0.5f - w && x + step <= 0.5f + w && z >= -0.5f - w && z + step <= 0.5f + w) continue;
      // A factor from 0.5 to 0.56 drawn per patch, which moves the green channel between 0.51 and
      // about 0.55.
      float g = 0.5f + static_cast<float>(random() % 101) * 0.0006f;
      m.Quad({x, -0.01f, z}, {x, -0.01f, z + step}, {x + step, -0.01f, z + step}, {x + step, -0.01f, z},
             Rgb(0.36f * g + 0.1f, 0.62f * g + 0.2f, 0.3f * g + 0.08f), 0);
    }
  }
  return m;
}

// --- clips --------------------------------------------------------------------------------

// One bone's euler angles (degrees) over a looping or one-shot clip.
struct Pose {
  std::string path;
  char axis;
  std::vector<std::pair<float, float>> keys;  // time, degrees
};

OrderedJson Curve(const std::vector<std::pair<float, float>>& keys) {
  OrderedJson list = OrderedJson::array();
  for (auto [time, value] : keys) {
    // The ordered JSON type writes fields in the order given here, which keeps the text of a clip
    // the same from run to run.
    list.push_back({{"time", time}, {"value", value}, {"inTangent", 0}, {"outTangent", 0}, {"tangentMode", "auto"}});
  }
  return {{"keys", list}};
}

// Walks from the bone to the root and puts each name in front, so kLowerArmL gives
// "Armature/Hips/Spine/UpperArm.L/LowerArm.L".
std::string BonePath(int bone) {
  std::string path;
  for (int b = bone; b >= 0; b = kBones[static_cast<size_t>(b)].parent) {
    path = std::string(kBones[static_cast<size_t>(b)].name) + (path.empty() ? "" : "/") + path;
  }
  return "Armature/" + path;
}

void WriteClip(const std::filesystem::path& file, const std::string& name, float length, bool loop,
               const std::vector<std::tuple<int, std::string, char, std::vector<std::pair<float, float>>>>& tracks) {
  // Tracks of one bone and property share an entry, each axis its curve.
  std::map<std::pair<std::string, std::string>, OrderedJson> merged;
  // The map is sorted by path, so this list remembers when each entry first appeared, and the file
  // keeps the order in which the tracks were written.
  std::vector<std::pair<std::string, std::string>> order;
  for (const auto& [bone, property, axis, keys] : tracks) {
    // A negative bone means a target outside the armature's bones, with path and property packed
    // into one string: "Pivot:localEulerAngles" splits at the colon into "Pivot" and
    // "localEulerAngles".
    std::string path = bone < 0 ? property.substr(0, property.find(':')) : BonePath(bone);
    std::string prop = bone < 0 ? property.substr(property.find(':') + 1) : property;
    auto key = std::make_pair(path, prop);
    if (!merged.count(key)) {
      merged[key] = {{"path", path}, {"property", prop}};
      order.push_back(key);
    }
    // The z and x curves of an upper arm land in one entry under "z" and "x". A second curve for
    // the same axis would replace the first.
    merged[key][std::string(1, axis)] = Curve(keys);
  }
  OrderedJson clip = {{"name", name}, {"length", length}, {"loop", loop}, {"tracks", OrderedJson::array()}};
  for (const auto& key : order) clip["tracks"].push_back(merged[key]);
  std::ofstream(file) << clip.dump(1) << "\n";
  std::cout << "wrote " << file.string() << "\n";
}

using Keys = std::vector<std::pair<float, float>>;

void WriteClips(const std::filesystem::path& clips) {
  const std::string euler = "localEulerAngles", position = "localPosition";
  // Legs and arms swing in opposition; the hero's knees bend and hips bob twice per stride.
  // Enemies, many at once, move only the four limbs that read at a distance.
  auto stride = [&](float length, float legs, float arms, float bob) {
    // Half the cycle, where the legs have swapped places. The key at `length` repeats the one at
    // 0, so the loop has no jump.
    float h = length * 0.5f;
    std::vector<std::tuple<int, std::string, char, Keys>> limbs{
        {kUpperLegL, euler, 'x', {{0, -legs}, {h, legs}, {length, -legs}}},
        {kUpperLegR, euler, 'x', {{0, legs}, {h, -legs}, {length, legs}}},
        {kUpperArmL, euler, 'z', {{0, 70}, {length, 70}}},
        {kUpperArmR, euler, 'z', {{0, -70}, {length, -70}}},
        {kUpperArmL, euler, 'x', {{0, arms}, {h, -arms}, {length, arms}}},
        {kUpperArmR, euler, 'x', {{0, -arms}, {h, arms}, {length, -arms}}},
    };
    // Without a bob the result is six curves on the four upper limbs, and knees, hips and spine
    // are not animated at all.
    if (bob <= 0.0f) return limbs;
    // The hips' 1.02 is their rest height in kBones and must change with it. For the run (0.4 s,
    // bob 0.06) they rise to 1.08 at 0.1 s and 0.3 s, the spine leans 0.06 * 60 = 3.6 degrees and
    // the knees bend up to 40 * 0.8 = 32.
    return std::vector<std::tuple<int, std::string, char, Keys>>{
        {kUpperLegL, euler, 'x', {{0, -legs}, {h, legs}, {length, -legs}}},
        {kUpperLegR, euler, 'x', {{0, legs}, {h, -legs}, {length, legs}}},
        {kLowerLegL, euler, 'x', {{0, legs * 0.8f}, {h, 0}, {length, legs * 0.8f}}},
        {kLowerLegR, euler, 'x', {{0, 0}, {h, legs * 0.8f}, {length, 0}}},
        {kUpperArmL, euler, 'z', {{0, 70}, {length, 70}}},
        {kUpperArmR, euler, 'z', {{0, -70}, {length, -70}}},
        {kUpperArmL, euler, 'x', {{0, arms}, {h, -arms}, {length, arms}}},
        {kUpperArmR, euler, 'x', {{0, -arms}, {h, arms}, {length, -arms}}},
        {kHips, position, 'y', {{0, 1.02f}, {h * 0.5f, 1.02f + bob}, {h, 1.02f}, {h * 1.5f, 1.02f + bob}, {length, 1.02f}}},
        {kSpine, euler, 'x', {{0, bob * 60}, {length, bob * 60}}},
    };
  };
  WriteClip(clips / "Run.json", "Run", 0.4f, true, stride(0.4f, 40, 35, 0.06f));
  WriteClip(clips / "EnemyWalk.json", "EnemyWalk", 0.6f, true, stride(0.6f, 25, 20, 0.0f));
  WriteClip(clips / "EnemyRun.json", "EnemyRun", 0.35f, true, stride(0.35f, 45, 40, 0.0f));
  // The arms hang at 72 degrees and open by 6 halfway through. The signs differ per side because
  // the arms point in opposite directions at rest.
  WriteClip(clips / "EnemyIdle.json", "EnemyIdle", 1.6f, true,
            {{kUpperArmL, euler, 'z', {{0, 72}, {0.8f, 66}, {1.6f, 72}}},
             {kUpperArmR, euler, 'z', {{0, -72}, {0.8f, -66}, {1.6f, -72}}}});
  // The arm keys are the same as in EnemyIdle; the spine and a 0.02 dip of the hips come on top,
  // so a change to the shared pose belongs in both.
  WriteClip(clips / "Idle.json", "Idle", 1.6f, true,
            {{kUpperArmL, euler, 'z', {{0, 72}, {0.8f, 66}, {1.6f, 72}}},
             {kUpperArmR, euler, 'z', {{0, -72}, {0.8f, -66}, {1.6f, -72}}},
             {kSpine, euler, 'x', {{0, 0}, {0.8f, 3}, {1.6f, 0}}},
             {kHips, position, 'y', {{0, 1.02f}, {0.8f, 1.0f}, {1.6f, 1.02f}}}});
  // The weapon spins on the pivot while the right arm holds it out and the body leans into it.
  WriteClip(clips / "Swing.json", "Swing", 0.6f, true,
            {{-1, "Pivot:localEulerAngles", 'y', {{0, 0}, {0.15f, 90}, {0.3f, 180}, {0.45f, 270}, {0.6f, 360}}},
             {-1, "Armature:localEulerAngles", 'y', {{0, 0}, {0.15f, 90}, {0.3f, 180}, {0.45f, 270}, {0.6f, 360}}},
             {kUpperArmR, euler, 'z', {{0, -10}, {0.6f, -10}}},
             {kUpperArmL, euler, 'z', {{0, 60}, {0.6f, 60}}},
             {kSpine, euler, 'z', {{0, -8}, {0.6f, -8}}},
             {kUpperLegL, euler, 'x', {{0, -15}, {0.3f, 15}, {0.6f, -15}}},
             {kUpperLegR, euler, 'x', {{0, 15}, {0.3f, -15}, {0.6f, 15}}}});
  // Into the attack form: a crouch and a rise with both arms up.
  WriteClip(clips / "Transform.json", "Transform", 0.4f, false,
            {{kHips, position, 'y', {{0, 1.02f}, {0.15f, 0.85f}, {0.4f, 1.02f}}},
             {kUpperLegL, euler, 'x', {{0, 0}, {0.15f, -40}, {0.4f, 0}}},
             {kUpperLegR, euler, 'x', {{0, 0}, {0.15f, -40}, {0.4f, 0}}},
             {kLowerLegL, euler, 'x', {{0, 0}, {0.15f, 70}, {0.4f, 0}}},
             {kLowerLegR, euler, 'x', {{0, 0}, {0.15f, 70}, {0.4f, 0}}},
             {kUpperArmL, euler, 'z', {{0, 70}, {0.25f, -40}, {0.4f, -20}}},
             {kUpperArmR, euler, 'z', {{0, -70}, {0.25f, 40}, {0.4f, 20}}}});
  // Down on the back, arms out.
  WriteClip(clips / "Death.json", "Death", 0.8f, false,
            {{kHips, position, 'y', {{0, 1.02f}, {0.3f, 0.7f}, {0.8f, 0.2f}}},
             {kHips, euler, 'x', {{0, 0}, {0.3f, -30}, {0.8f, -88}}},
             {kSpine, euler, 'x', {{0, 0}, {0.8f, -10}}},
             {kUpperArmL, euler, 'z', {{0, 70}, {0.8f, -10}}},
             {kUpperArmR, euler, 'z', {{0, -70}, {0.8f, 10}}},
             {kUpperLegL, euler, 'x', {{0, 0}, {0.8f, -20}}},
             {kUpperLegR, euler, 'x', {{0, 0}, {0.8f, 10}}}});
  // Victory: jumping with both fists up, or a wave with one arm.
  WriteClip(clips / "Happy1.json", "Happy1", 0.7f, true,
            {{kHips, position, 'y', {{0, 1.02f}, {0.35f, 1.45f}, {0.7f, 1.02f}}},
             {kUpperArmL, euler, 'z', {{0, -60}, {0.35f, -75}, {0.7f, -60}}},
             {kUpperArmR, euler, 'z', {{0, 60}, {0.35f, 75}, {0.7f, 60}}},
             {kLowerArmL, euler, 'z', {{0, -20}, {0.7f, -20}}},
             {kLowerArmR, euler, 'z', {{0, 20}, {0.7f, 20}}},
             {kUpperLegL, euler, 'x', {{0, 0}, {0.35f, -25}, {0.7f, 0}}},
             {kLowerLegL, euler, 'x', {{0, 0}, {0.35f, 50}, {0.7f, 0}}}});
  // Both upper arms get +70 degrees about z, with opposite results: the right one, along +x, turns
  // to about (0.34, 0.94) and is raised, while the left one, along -x, turns to (-0.34, -0.94) and
  // hangs.
  WriteClip(clips / "Happy2.json", "Happy2", 0.8f, true,
            {{kUpperArmR, euler, 'z', {{0, 70}, {0.8f, 70}}},
             {kLowerArmR, euler, 'z', {{0, 20}, {0.4f, 60}, {0.8f, 20}}},
             {kUpperArmL, euler, 'z', {{0, 70}, {0.8f, 70}}},
             {kSpine, euler, 'z', {{0, -6}, {0.4f, 6}, {0.8f, -6}}},
             {kHead, euler, 'z', {{0, 8}, {0.4f, -8}, {0.8f, 8}}}});
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  std::filesystem::path assets = RIVO_ASSETS_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option counts only when a value follows it. A trailing "--seed" or an unknown word falls
    // through to the usage text and exit code 2 before anything is written.
    if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else {
      std::cerr << "usage: ModelMaker [--seed N] [--assets DIR]\n";
      return 2;
    }
  }
  // One generator serves both seeded models. The weapon head takes its 14 draws first and the
  // arena continues from there, so changing their order or the number of spikes also changes the
  // arena for the same seed.
  std::mt19937 random(seed);
  const std::filesystem::path models = assets / "Models";
  GlbWriter writer;
  // `true` adds the skin and moves the mesh into the space of "Body". The props below pass `false`
  // and are written around their own origin.
  writer.Write(Hero(), "Hero", true, models / "Hero.glb");
  writer.Write(Grunt(), "Grunt", true, models / "Grunt.glb");
  writer.Write(Brute(), "Brute", true, models / "Brute.glb");
  writer.Write(Runner(), "Runner", true, models / "Runner.glb");
  writer.Write(ChainLink(), "ChainLink", false, models / "ChainLink.glb");
  writer.Write(WeaponHead(random), "WeaponHead", false, models / "WeaponHead.glb");
  writer.Write(Gate(), "Gate", false, models / "Gate.glb");
  writer.Write(Arena(random), "Arena", false, models / "Arena.glb");
  // The clips take nothing from the generator, so they are the same for every seed.
  WriteClips(assets / "Templates/Anim/Clips");
  return 0;
}
