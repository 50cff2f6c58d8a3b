/*
 * Holds the reader and the writer of object entries to one table, kObjectEnvelope. The first test
 * runs through the table and feeds the reader a wrong value for each member, the second checks
 * what an entry that places a template may contain, and the third compares the writer's member
 * order with the table's.
 */
#include "engine/data/ObjectEnvelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/ObjectFileWriter.h"

namespace engine {
namespace {

TEST(ObjectEnvelope, EachMemberOfTheWrongKindIsBadDataNamingIt) {
  for (const EnvelopeField& field : kObjectEnvelope) {
    // One wrong value serves the whole table as long as no member accepts a number; a numeric
    // member added to the table would need a different value here.
    Json entry = {{field.name, 3}};
    try {
      ReadEnvelope(entry, "children[1]", false);
      ADD_FAILURE() << field.name << " took a number";
    } catch (const DataError& error) {
      const std::string expected = "member 'children[1]." + std::string(field.name) + "': expected " + field.expected;
      EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    }
  }
}

TEST(ObjectEnvelope, ATemplateEntryTakesOnlyTheMembersAllowedIt) {
  Json placed = {{"template", "Templates/Enemy"}, {"name", "Boss"}, {"active", false}, {"transform", Json::object()}};
  Envelope envelope = ReadEnvelope(placed, "", true);
  EXPECT_EQ(*Get(envelope, EnvelopeMember::Name), "Boss");
  // A member absent from the entry comes back as a null pointer, so callers must check before they
  // dereference.
  EXPECT_EQ(Get(envelope, EnvelopeMember::Children), nullptr);
  for (const char* extra : {"components", "children", "enabled"}) {
    // A fresh copy carries one forbidden member at a time, so the exact message can name it.
    Json entry = placed;
    entry[extra] = Json::array();
    try {
      ReadEnvelope(entry, "objects[0]", true);
      ADD_FAILURE() << extra << " was taken";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()),
                "member 'objects[0]." + std::string(extra) + "': a template entry takes only name, active and transform");
    }
  }
}

TEST(ObjectEnvelope, TheWriterWritesTheMembersInTheListsOrder) {
  World world;
  GameObject& root = world.CreateTemplate("Root", nullptr);
  // Gives the root's children member an entry to write.
  world.CreateTemplate("Child", &root.GetTransform());
  std::vector<std::string> written;
  const Json file = WriteObjectFile(root, nullptr);
  // The comparison relies on Json keeping members in the order they were inserted; sorted keys
  // would hide the writer's order.
  for (auto& [key, value] : file.items()) written.push_back(key);
  std::vector<std::string> listed;
  for (const EnvelopeField& field : kObjectEnvelope) {
    if (field.name != std::string("components")) listed.push_back(field.name);  // the root has none
  }
  EXPECT_EQ(written, listed);
}

}  // namespace
}  // namespace engine
