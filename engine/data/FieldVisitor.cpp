/*
 * Converts numbers, vectors, rotations and colours between JSON and C++ values, and words the
 * errors for values of the wrong kind. The codecs with several components share one path: the
 * value is copied into a float array, ReadComponents or WriteComponents walks that array beside a
 * table of member names, and a read builds the value again from it. Names and array must therefore
 * be in the same order. A failed read throws before the target is assigned, so it keeps its old
 * value.
 */
#include "engine/data/FieldVisitor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace {
std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating numbers all end up here.
    default: return "a number";
  }
}

// A number's path is put together only for the message of a bad one: files hold many numbers.
float ReadFloat(const Json& j, const std::string& path, const char* component = nullptr) {
  // Fail throws, so nothing after a call of this lambda runs and the conversions below see only
  // values that passed.
  auto fail = [&](const char* expected) { FieldVisitor::Fail(component ? path + "." + component : path, expected, j); };
  if (!j.is_number()) fail("a number");
  double wide = j.get<double>();
  // Narrowing a double beyond the float range is undefined; such a value is bad data.
  if (std::fabs(wide) > std::numeric_limits<float>::max()) fail("a 32-bit float");
  return static_cast<float>(wide);
}

template <size_t N>
void ReadComponents(const Json& j, const char* const (&names)[N], float* out, const std::string& path) {
  if (!j.is_object()) FieldVisitor::Fail(path, "an object", j);
  for (size_t i = 0; i < N; ++i) {
    // An absent member leaves the caller's number in place: reading {"y": 5} over (1, 2, 3) gives
    // (1, 5, 3).
    auto it = j.find(names[i]);
    if (it != j.end()) out[i] = ReadFloat(*it, path, names[i]);
  }
}

template <size_t N>
Json WriteComponents(const char* const (&names)[N], const float* values) {
  Json object = Json::object();
  for (size_t i = 0; i < N; ++i) object[names[i]] = FloatToJson(values[i]);
  return object;
}

constexpr const char* kXy[] = {"x", "y"};
constexpr const char* kXyz[] = {"x", "y", "z"};
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};
}  // namespace

Json ParseRecordText(const std::string& text) { return ParseJsonText(text, "record"); }

void FieldVisitor::Fail(const std::string& path, const std::string& expected, const Json& found) {
  // A string given for a colour's red reads as: member 'tint.r': expected a number, found a
  // string.
  throw DataError("member '" + path + "': expected " + expected + ", found " + KindOf(found));
}

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return 0;  // JSON has no form for these
  return ShortestDecimal(value);
}

void FieldCodec<int32_t>::Read(const Json& j, int32_t& v, FieldVisitor&, const std::string& path) {
  if (j.is_number_unsigned()) {
    // Read as signed, a value above the int64 range would wrap into range.
    auto wide = j.get<uint64_t>();
    if (wide > static_cast<uint64_t>(INT32_MAX)) FieldVisitor::Fail(path, "a 32-bit integer", j);
    v = static_cast<int32_t>(wide);
    return;
  }
  // Unsigned numbers pass this test too, which is why they are handled first; what gets here is
  // held as signed, such as -3.
  if (j.is_number_integer()) {
    auto wide = j.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) FieldVisitor::Fail(path, "a 32-bit integer", j);
    v = static_cast<int32_t>(wide);
    return;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A whole number written as a float is accepted: 3.0 and 1e3 pass, while 3.5 and 3e9 go on to
    // the error. The range is tested before the cast because casting a double that doesn't fit is
    // undefined.
    if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
      v = static_cast<int32_t>(d);
      return;
    }
  }
  FieldVisitor::Fail(path, "an integer", j);
}

void FieldCodec<float>::Read(const Json& j, float& v, FieldVisitor&, const std::string& path) {
  v = ReadFloat(j, path);
}

Json FieldCodec<Vector2>::Write(const Vector2& v, FieldVisitor&, const std::string&) {
  float values[] = {v.x, v.y};
  return WriteComponents(kXy, values);
}
void FieldCodec<Vector2>::Read(const Json& j, Vector2& v, FieldVisitor&, const std::string& path) {
  float values[] = {v.x, v.y};
  ReadComponents(j, kXy, values, path);
  v = Vector2(values[0], values[1]);
}

Json FieldCodec<Vector3>::Write(const Vector3& v, FieldVisitor&, const std::string&) {
  float values[] = {v.x, v.y, v.z};
  return WriteComponents(kXyz, values);
}
void FieldCodec<Vector3>::Read(const Json& j, Vector3& v, FieldVisitor&, const std::string& path) {
  float values[] = {v.x, v.y, v.z};
  ReadComponents(j, kXyz, values, path);
  v = Vector3(values[0], values[1], values[2]);
}

Json FieldCodec<Vector4>::Write(const Vector4& v, FieldVisitor&, const std::string&) {
  float values[] = {v.x, v.y, v.z, v.w};
  return WriteComponents(kXyzw, values);
}
void FieldCodec<Vector4>::Read(const Json& j, Vector4& v, FieldVisitor&, const std::string& path) {
  float values[] = {v.x, v.y, v.z, v.w};
  ReadComponents(j, kXyzw, values, path);
  v = Vector4(values[0], values[1], values[2], values[3]);
}

Json FieldCodec<Quaternion>::Write(const Quaternion& v, FieldVisitor&, const std::string&) {
  float values[] = {v.x, v.y, v.z, v.w};
  return WriteComponents(kXyzw, values);
}
void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, FieldVisitor&, const std::string& path) {
  // Angles win over any x, y, z or w beside them. Write gives only those four, so angles don't
  // survive a read and a write.
  if (j.is_object() && j.contains("euler")) {  // authored files may give angles in degrees
    // The angles start from zero and not from the current rotation: {"euler": {"y": 90}} means (0,
    // 90, 0) whatever was there before.
    float degrees[] = {0, 0, 0};
    ReadComponents(j["euler"], kXyz, degrees, path + ".euler");
    v = Euler(Vector3(degrees[0], degrees[1], degrees[2]));
    return;
  }
  float values[] = {v.x, v.y, v.z, v.w};
  ReadComponents(j, kXyzw, values, path);
  // The constructor takes w first, while the array and the JSON have it last.
  v = Quaternion(values[3], values[0], values[1], values[2]);
}

Json FieldCodec<Color>::Write(const Color& v, FieldVisitor&, const std::string&) {
  float values[] = {v.r, v.g, v.b, v.a};
  return WriteComponents(kRgba, values);
}
void FieldCodec<Color>::Read(const Json& j, Color& v, FieldVisitor&, const std::string& path) {
  float values[] = {v.r, v.g, v.b, v.a};
  ReadComponents(j, kRgba, values, path);
  // Channels aren't limited to 0..1 here, and an object without "a" keeps the alpha the colour
  // already had.
  v = Color{values[0], values[1], values[2], values[3]};
}

}  // namespace engine
