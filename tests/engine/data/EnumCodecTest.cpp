/*
 * Takes a one-field record through JSON text to pin down how an enum member is stored: written as
 * its name, read from a name or from an integer in range. Text that fits neither must throw
 * DataError and leave the member alone, and so must an attempt to write a number that has no name.
 */
#include "engine/data/EnumCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

struct Feeling {
  Mood mood = Mood::Calm;
  void Fields(FieldVisitor& v) { v("mood", mood); }
};

TEST(EnumCodec, WritesTheNameAndReadsANameOrAnIntegerInRange) {
  Feeling feeling{Mood::Angry};
  EXPECT_EQ(ToJsonText(feeling), R"({"mood":"angry"})");
  struct Case {
    const char* text;
    Mood expected;
  } cases[] = {{R"({"mood":"calm"})", Mood::Calm}, {R"({"mood":"angry"})", Mood::Angry}, {R"({"mood":1})", Mood::Angry}};
  for (const Case& c : cases) {
    // Starts from the mood the case does not expect, so a read that silently did nothing would
    // fail. For the integer 1 the start is Calm and the result must be Angry.
    Feeling read{c.expected == Mood::Calm ? Mood::Angry : Mood::Calm};
    FromJsonText(c.text, read);
    EXPECT_EQ(read.mood, c.expected) << c.text;
  }
}

TEST(EnumCodec, AnythingElseIsBadDataNamingTheMemberAndLeavesTheValue) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"mood":"sad"})", R"(member 'mood': expected one of "calm", "angry", found)"},
      {R"({"mood":2})", "member 'mood': 2 is out of range (0 to 1)"},
      {R"({"mood":-1})", "member 'mood': -1 is out of range (0 to 1)"},
      {R"({"mood":true})", R"(member 'mood': expected one of "calm", "angry", found)"},
  };
  for (const Case& c : cases) {
    // Angry differs from the default Calm, so a failed read that reset the member would show
    // below.
    Feeling read{Mood::Angry};
    try {
      FromJsonText(c.text, read);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const DataError& error) {
      // rfind from position 0 can match only at the start, so the message must begin with the
      // expected text, while what follows "found" is left open.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
    EXPECT_EQ(read.mood, Mood::Angry) << c.text;
  }
}

TEST(EnumCodec, AValueOutsideTheNamesIsNotWritten) {
  Feeling feeling{static_cast<Mood>(9)};
  EXPECT_THROW(ToJsonText(feeling), DataError);
  EXPECT_EQ(EnumName(Mood::Angry), std::string("angry"));
  EXPECT_EQ(EnumName(static_cast<Mood>(9)), nullptr);
}

}  // namespace
}  // namespace datatest
