/*
 * Fills reports by hand and compares the ToLine() text as a whole, so a renamed, reordered or
 * reformatted field fails here.
 */
#include "app/AttemptReport.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

TEST(AttemptReport, IsOneJsonLineWithEveryFieldInOrder) {
  AttemptReport report;
  report.attempt = 2;
  report.level = 3;
  report.win = true;
  report.killedEnemies = 12;
  report.allEnemy = 22;
  report.health = 42.5f;
  report.coins = 105;
  report.upgrades = {"Damage", "Speed"};
  // 16.1f is really about 16.1000004; the expected 16.1 needs the float's short form, not its
  // digits widened to double.
  report.gameTime = 16.1f;
  report.frames = 1276;
  EXPECT_EQ(report.ToLine(),
            R"({"attempt":2,"level":3,"win":true,"killedEnemies":12,"allEnemy":22,"health":42.5,"coins":105,)"
            R"("upgrades":["Damage","Speed"],"gameTime":16.1,"frames":1276,"timeout":false})");

  // Untouched fields still print: 0.0 for floats, [] for the list.
  AttemptReport stuck;
  stuck.attempt = 1;
  stuck.timeout = true;
  EXPECT_EQ(stuck.ToLine(),
            R"({"attempt":1,"level":0,"win":false,"killedEnemies":0,"allEnemy":0,"health":0.0,"coins":0,)"
            R"("upgrades":[],"gameTime":0.0,"frames":0,"timeout":true})");
}

}  // namespace
}  // namespace rivo
