/*
 * Compares the JSON text of the player and level records with golden files, then checks how
 * reading treats zeros, absent members and unknown ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "game/characters/StatTables.h"
#include "game/core/IpApiData.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"

namespace {
// The folder is found through __FILE__, so the sources must be present at run time. A file that
// cannot be opened gives an empty string.
std::string Golden(const char* name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "golden" / name);
  std::stringstream text;
  text << file.rdbuf();
  std::string content = text.str();
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
  return content;
}
}  // namespace

TEST(RecordJson, PlayerDataMatchesGoldenText) {
  auto table = rivo_test::MakeStatTable();
  VelkGames::PlayerData player;
  player.coins = 55;
  player.hookData = table.GetStartHook();
  player.hookData.UpdateProps("Damage", table.GetCurrentProps("Damage"));
  // The subscriber shows that events are not part of the record: it must neither change the text
  // nor come back on the loaded player.
  player.OnPlayerDataUpdated.Subscribe([](VelkGames::PlayerData&, bool) {});

  std::string text = engine::ToJsonText(player);
  EXPECT_EQ(text, Golden("PlayerData.json"));

  VelkGames::PlayerData loaded;
  engine::FromJsonText(text, loaded);
  EXPECT_EQ(engine::ToJsonText(loaded), text);
  EXPECT_FALSE(loaded.OnPlayerDataUpdated.HasSubscribers());
}

TEST(RecordJson, LevelDataMatchesGoldenText) {
  VelkGames::LevelData level;
  level.number = 3;
  EXPECT_EQ(engine::ToJsonText(level), Golden("LevelData.json"));
}

TEST(RecordJson, ZeroCoinsAndAbsentMembersReadAsWritten) {
  VelkGames::PlayerData player;
  player.coins = 250;
  // Coins go from 250 to 0, so a written zero is applied and not taken for an absent member.
  engine::FromJsonText(R"({"coins":0,"unknown":[1,2]})", player);
  EXPECT_EQ(player.coins, 0);
  EXPECT_TRUE(player.hookData.currentPropsData.empty());

  auto country = VelkGames::IpApiData::CreateFromJSON(R"({"country_name":"Norway","ip":"x"})");
  EXPECT_EQ(country.country_name, "Norway");
}
