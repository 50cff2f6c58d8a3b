#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldVisitor.h"
#include "game/services/analytics/EventParams.h"

namespace VelkGames::Analytics {

// Adapts the game's events to one outside analytics service.
class IAnalyticsProvider : public engine::Behaviour {
 public:
  virtual void Init() = 0;
  virtual void SendEvents(const std::string& eventName, const EventParams& eventsDictionary) = 0;
  virtual void OnLevelStart(const std::string& /*levelNumber*/) {}
  virtual void OnLevelFinish(bool /*win*/, float /*score*/, const std::string& /*levelNumber*/) {}
  virtual void OnLevelWin(float /*score*/, const std::string& /*levelNumber*/) {}
  virtual void OnLevelFail(float /*score*/, const std::string& /*levelNumber*/) {}
};

// Our metrics service: every event goes to the analytics journal.
class MetricsProvider final : public IAnalyticsProvider {
 public:
  void Init() override {}
  void SendEvents(const std::string& eventName, const EventParams& eventsDictionary) override;
};

class AttributionProvider final : public IAnalyticsProvider {
 public:
  void Init() override {}
  void SendEvents(const std::string&, const EventParams&) override {}
};

class CloudProvider final : public IAnalyticsProvider {
 public:
  void Init() override { isInitialized = false; }
  void SendEvents(const std::string&, const EventParams&) override {}
  void Fields(engine::FieldVisitor& v) override { v("isInitialized", isInitialized); }

  bool isInitialized = false;
};

// Forwards the level start and finish to the publisher's SDK.
class PublisherProvider final : public IAnalyticsProvider {
 public:
  void Init() override {}
  void SendEvents(const std::string&, const EventParams&) override {}
  void OnLevelStart(const std::string& levelNumber) override { OnGameStarted(levelNumber); }
  void OnLevelFinish(bool win, float score, const std::string& levelNumber) override {
    OnGameFinished(win, score, levelNumber);
  }
  void OnGameStarted(const std::string& levelNumber);
  void OnGameFinished(bool win, float score, const std::string& levelNumber);
};

}  // namespace VelkGames::Analytics
