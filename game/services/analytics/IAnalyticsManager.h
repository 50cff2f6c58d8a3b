#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/analytics/AnalyticsParams.h"
#include "game/services/analytics/EventParams.h"
#include "game/services/analytics/IAnalyticsProvider.h"

namespace VelkGames::Analytics {

// Hands events to every provider and keeps the player's anonymous identity.
class AnalyticsManagerBase : public engine::Behaviour {
 public:
  static constexpr const char* kUserIdKey = "UserID";
  static constexpr const char* kUserCreatedKey = "UserCreated2";

  void SendEvents(const std::string& eventName, const EventParams& eventsDictionary);
  // Eight random digits, made once per installation.
  std::string GetUserId();
  // The UTC day the identity was first made.
  TimeSpanData GetUserCreated();

  void Fields(engine::FieldVisitor& v) override { v("providers", providers); }
  // Scenes set the providers from their data file; code that builds a manager sets them here.
  void SetProviders(std::vector<engine::Ref<IAnalyticsProvider>> list) { providers = std::move(list); }

 protected:
  void InitProviders();
  std::vector<engine::Ref<IAnalyticsProvider>> providers;
};

template <class Params>
class IAnalyticsManager : public AnalyticsManagerBase {
 public:
  Params& GetParams() { return *params_; }
  void SetParams(std::unique_ptr<Params> params) { params_ = std::move(params); }

  virtual void Init() {
    InitProviders();
    auto params = std::make_unique<Params>();
    params->userId = GetUserId();
    params->userCreated = GetUserCreated();
    params_ = std::move(params);
  }

 private:
  std::unique_ptr<Params> params_ = std::make_unique<Params>();
};

}  // namespace VelkGames::Analytics
