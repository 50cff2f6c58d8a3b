/*
 * Sends one record holding many kinds of field to JSON text and back, and checks the exact text,
 * the values read and the error messages. Filled supplies the record for the round trip and for
 * the text comparison, so a changed value there must also be changed in the expected string. The
 * other tests read small hand-written documents into a default record to show what happens to
 * absent, unknown and wrongly typed members.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/FieldVisitor.h"
#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

// The values are picked to strain the text form: quotes that need escaping, floats with no exact
// binary value such as 0.1f, very small and very large exponents, and 2147483647, the largest
// 32-bit integer.
Everything Filled() {
  Everything e;
  e.flag = true;
  e.count = -7;
  e.ratio = 0.1f;
  e.text = "a \"quoted\" text";
  e.v2 = {1.5f, -2};
  e.v3 = {0.3f, 0, 1e-7f};
  e.v4 = {1, 2, 3, 4};
  // The constructor takes w first but the text puts it last, so this is written as x 0.5, y -0.5,
  // z 0.5, w 0.5. The single negative part exposes a mix-up of y with its neighbours.
  e.rotation = Quaternion(0.5f, 0.5f, -0.5f, 0.5f);  // w, x, y, z
  e.color = Color{1, 0.5f, 0.25f, 0.75f};
  e.mood = Mood::Angry;
  e.inner = {"in", 2.2f};
  e.numbers = {1, -2, 2147483647};
  e.items = {{"a", 0.7f}, {"b", 1e20f}};
  e.tuning = Asset<Tuning>("Config/Tuning", nullptr);
  return e;
}

TEST(FieldVisitor, EveryFieldKindRoundTrips) {
  Everything original = Filled();
  Everything read;
  FromJsonText(ToJsonText(original), read);
  EXPECT_EQ(read.flag, original.flag);
  EXPECT_EQ(read.count, original.count);
  // Exact equality is intended: the shortest text for a float must parse back to the very same
  // float.
  EXPECT_EQ(read.ratio, original.ratio);
  EXPECT_EQ(read.text, original.text);
  EXPECT_EQ(read.v2, original.v2);
  EXPECT_EQ(read.v3, original.v3);
  EXPECT_EQ(read.v4, original.v4);
  EXPECT_EQ(read.rotation, original.rotation);
  EXPECT_EQ(read.color.r, original.color.r);
  EXPECT_EQ(read.color.a, original.color.a);
  EXPECT_EQ(read.mood, Mood::Angry);
  EXPECT_EQ(read.inner.name, "in");
  EXPECT_EQ(read.inner.value, 2.2f);
  EXPECT_EQ(read.numbers, original.numbers);
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.items[1].value, 1e20f);
  EXPECT_EQ(read.tuning.GetPath(), "Config/Tuning");
  EXPECT_FALSE(read.tuning);  // read without a loader: the path only
  // Comparing the whole text also covers members not compared above, such as color.g and the item
  // names.
  EXPECT_EQ(ToJsonText(read), ToJsonText(original));
}

TEST(FieldVisitor, WritesMembersInDeclarationOrderAndShortestFloats) {
  Everything e = Filled();
  // Whole-valued floats keep a fraction (-2.0) while integers do not (-7), and 0.1f appears as
  // 0.1, without the digits that widening it to double would add.
  EXPECT_EQ(ToJsonText(e),
            R"({"flag":true,"count":-7,"ratio":0.1,"text":"a \"quoted\" text","v2":{"x":1.5,"y":-2.0},)"
            R"("v3":{"x":0.3,"y":0.0,"z":1e-07},"v4":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
            R"("rotation":{"x":0.5,"y":-0.5,"z":0.5,"w":0.5},"color":{"r":1.0,"g":0.5,"b":0.25,"a":0.75},)"
            R"("mood":"angry","inner":{"name":"in","value":2.2},"numbers":[1,-2,2147483647],)"
            R"("items":[{"name":"a","value":0.7},{"name":"b","value":1e+20}],"tuning":"Config/Tuning"})");
}

TEST(FieldVisitor, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Everything e;
  e.count = 3;
  // An integer is accepted for a float member, a nested record may be given in part, and null for
  // an asset means an empty path.
  FromJsonText(R"({"ratio": 2, "unknown": [1, {"x": 2}], "inner": {"value": 4, "extra": true}, "tuning": null})", e);
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(e.ratio, 2.0f);
  EXPECT_EQ(e.inner.value, 4.0f);
  EXPECT_EQ(e.inner.name, "");
  EXPECT_FALSE(e.flag);
  EXPECT_EQ(e.tuning.GetPath(), "");
}

TEST(FieldVisitor, WrongKindNamesTheMember) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The integer cases sit just outside the 32-bit range: 2147483648 is one above the top and
  // -2147483649 one below the bottom. 18446744073709551615 is the largest unsigned 64-bit value
  // and would turn into -1 if it were simply narrowed. 1e39 is a valid double but exceeds the
  // float maximum of about 3.4e38. Nested members are named by dots and list entries by an index
  // from zero, as in items[1].value.
  const Case cases[] = {
      {R"({"flag": 1})", "member 'flag': expected true or false, found a number"},
      {R"({"count": 1.5})", "member 'count': expected an integer"},
      {R"({"count": 2147483648})", "member 'count': expected a 32-bit integer"},
      {R"({"count": -2147483649})", "member 'count': expected a 32-bit integer"},
      {R"({"count": 18446744073709551615})", "member 'count': expected a 32-bit integer"},
      {R"({"ratio": 1e39})", "member 'ratio': expected a 32-bit float"},
      {R"({"text": false})", "member 'text': expected a string, found a boolean"},
      {R"({"v3": [1, 2, 3]})", "member 'v3': expected an object, found an array"},
      {R"({"rotation": {"euler": {"y": "90"}}})", "member 'rotation.euler.y': expected a number, found a string"},
      {R"({"inner": {"name": 3}})", "member 'inner.name': expected a string"},
      {R"({"items": [{"name": "a"}, {"value": null}]})", "member 'items[1].value': expected a number, found null"},
      {R"({"numbers": {"0": 1}})", "member 'numbers': expected an array, found an object"},
      {R"({"tuning": 4})", "member 'tuning': expected an asset path or null"},
      {R"({"tuning": "../../etc/passwd"})", "member 'tuning': '../../etc/passwd' is not an asset path"},
      {R"([1, 2])", "expected an object, found an array"},
      {R"({"flag": tru})", "malformed JSON"},
  };
  for (const Case& c : cases) {
    Everything e;
    try {
      FromJsonText(c.text, e);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.text << " gave: " << error.what();
    }
  }
}

TEST(FieldVisitor, EulerRotationsAreReadInDegrees) {
  Everything e;
  // A quarter turn about y carries +z onto +x. Had 90 been taken as radians, forward.x would be
  // sin(90), about 0.89, and the check would fail.
  FromJsonText(R"({"rotation": {"euler": {"x": 0, "y": 90, "z": 0}}})", e);
  Vector3 forward = e.rotation * Vector3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace datatest
