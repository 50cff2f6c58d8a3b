/*
 * Carries provider calls to their destination: MetricsProvider writes events to the journal
 * itself, while PublisherProvider goes through PublisherSdk.
 */
#include "game/services/analytics/IAnalyticsProvider.h"

#include "engine/core/World.h"
#include "game/services/analytics/AnalyticsJournal.h"
#include "game/services/analytics/PublisherSdk.h"

namespace VelkGames::Analytics {

void MetricsProvider::SendEvents(const std::string& eventName, const EventParams& eventsDictionary) {
  engine::World& world = GetWorld();
  // The line is stamped with the world's game time, not the clock. A world without a journal drops
  // the event.
  if (auto* journal = world.GetSystem<AnalyticsJournal>()) journal->Append(eventName, eventsDictionary, world.GetTime().time);
}

void PublisherProvider::OnGameStarted(const std::string& levelNumber) {
  PublisherSdk::GameStarted(GetWorld(), levelNumber);
}

void PublisherProvider::OnGameFinished(bool win, float score, const std::string& levelNumber) {
  PublisherSdk::GameFinished(GetWorld(), win, score, levelNumber);
}

}  // namespace VelkGames::Analytics
