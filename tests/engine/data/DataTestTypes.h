#pragma once
// Records and components the data tests (and the fuzz targets) read and write.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EnumCodec.h"
#include "engine/data/FieldVisitor.h"

namespace datatest {

using namespace engine;

enum class Mood { Calm, Angry };

}  // namespace datatest

template <>
struct engine::EnumNames<datatest::Mood> {
  static constexpr const char* kNames[] = {"calm", "angry"};
};

namespace datatest {

struct Inner {
  std::string name;
  float value = 0;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("value", value);
  }
};

struct Tuning {
  float speed = 1;
  int32_t count = 0;
  Ref<GameObject> spawn;  // a template of another file
  Asset<Tuning> fallback;
  void Fields(FieldVisitor& v) {
    v("speed", speed);
    v("count", count);
    v("spawn", spawn);
    v("fallback", fallback);
  }
};

struct Everything {
  bool flag = false;
  int32_t count = 0;
  float ratio = 0;
  std::string text;
  Vector2 v2{0};
  Vector3 v3{0};
  Vector4 v4{0};
  Quaternion rotation{1, 0, 0, 0};
  Color color{};
  Mood mood = Mood::Calm;
  Inner inner;
  std::vector<int32_t> numbers;
  std::vector<Inner> items;
  Asset<Tuning> tuning;
  void Fields(FieldVisitor& v) {
    v("flag", flag);
    v("count", count);
    v("ratio", ratio);
    v("text", text);
    v("v2", v2);
    v("v3", v3);
    v("v4", v4);
    v("rotation", rotation);
    v("color", color);
    v("mood", mood);
    v("inner", inner);
    v("numbers", numbers);
    v("items", items);
    v("tuning", tuning);
  }
};

// A part other parts point at.
class Blade : public Behaviour {
 public:
  float damage = 1;
  Ref<Transform> tip;
  Asset<Tuning> tuning;
  void Fields(FieldVisitor& v) override {
    v("damage", damage);
    v("tip", tip);
    v("tuning", tuning);
  }
};

// Points at parts of its own tree and at templates; records what it saw when it woke.
class Holder : public Behaviour {
 public:
  Ref<GameObject> target;
  Ref<Blade> blade;
  Ref<GameObject> spawn;
  std::vector<Ref<Blade>> blades;
  float bladeDamageAtAwake = -1;
  int updates = 0;
  void Fields(FieldVisitor& v) override {
    v("target", target);
    v("blade", blade);
    v("spawn", spawn);
    v("blades", blades);
  }

 protected:
  void Awake() override { bladeDamageAtAwake = blade ? blade->damage : -1; }
  void Update() override { ++updates; }
};

// A field kind whose codec, like a careless one in game code, takes the value unchecked.
struct Label {
  std::string text;
};

}  // namespace datatest

template <>
struct engine::FieldCodec<datatest::Label> {
  static Json Write(const datatest::Label& v, FieldVisitor&, const std::string&) { return v.text; }
  static void Read(const Json& j, datatest::Label& v, FieldVisitor&, const std::string&) { v.text = j.get<std::string>(); }
};

namespace datatest {

// A plain component: no enabled flag.
class Marker : public Component {
 public:
  int32_t id = 0;
  Label label;
  void Fields(FieldVisitor& v) override {
    v("id", id);
    v("label", label);
  }
};

inline void RegisterTestComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Add<Blade>("TestBlade");
  registry.Add<Holder>("TestHolder");
  registry.Add<Marker>("TestMarker");
}

}  // namespace datatest
