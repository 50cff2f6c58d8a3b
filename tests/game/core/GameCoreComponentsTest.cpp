/*
 * Registers the game's core components, creates the managers from their type names alone, and
 * writes one of them to JSON to pin the layout of its record.
 */
#include "game/core/GameCoreComponents.h"

#include <gtest/gtest.h>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/RivoSettingsManager.h"

TEST(GameCoreComponents, ManagersAreCreatedByTypeNameWithTheirRecords) {
  RegisterGameCoreComponents();
  auto& registry = engine::ComponentRegistry::Instance();
  for (const char* name : {"RivoDataManager", "RivoPlayerProfileManager", "RivoSettingsManager"}) {
    auto created = registry.Create(name);
    ASSERT_NE(created, nullptr) << name;
    EXPECT_EQ(*registry.NameOf(*created), name);
  }
  auto settings = registry.Create("RivoSettingsManager");
  engine::Json object = engine::Json::object();
  engine::FieldVisitor writer(engine::FieldVisitor::Mode::Write, object);
  settings->Fields(writer);
  // The whole text is compared, so a renamed, reordered or added field fails here. Init has not
  // run, so the switches are still false.
  EXPECT_EQ(object.dump(),
            R"({"settingsData":{"vibrationIsOn":false,"soundIsOn":false,"musicIsOn":false,"nikname":"","countryName":""}})");
}
