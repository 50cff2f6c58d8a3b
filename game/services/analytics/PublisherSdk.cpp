/*
 * Packs each publisher call's arguments into EventParams and records them in the world's journal,
 * or nowhere if it has none.
 */
#include "game/services/analytics/PublisherSdk.h"

#include "engine/core/World.h"
#include "game/services/analytics/AnalyticsJournal.h"

namespace VelkGames::Analytics {
namespace {
void Record(engine::World& world, const std::string& call, const EventParams& parameters) {
  if (auto* journal = world.GetSystem<AnalyticsJournal>()) journal->Append(call, parameters, world.GetTime().time);
}
}  // namespace

void PublisherSdk::GameStarted(engine::World& world, const std::string& level) {
  EventParams parameters;
  parameters.Add("level", level);
  // The "sdk." prefix tells these lines from the events MetricsProvider writes to the same
  // journal.
  Record(world, "sdk.GameStarted", parameters);
}

void PublisherSdk::GameFinished(engine::World& world, bool levelComplete, float score, const std::string& level,
                                const EventParams& extraProperties) {
  EventParams parameters;
  parameters.Add("levelComplete", levelComplete);
  parameters.Add("score", score);
  parameters.Add("level", level);
  // Extras follow the fixed three; one named levelComplete, score or level makes Add throw before
  // anything is recorded.
  for (auto& [name, value] : extraProperties.Entries()) parameters.Add(name, value);
  Record(world, "sdk.GameFinished", parameters);
}

}  // namespace VelkGames::Analytics
