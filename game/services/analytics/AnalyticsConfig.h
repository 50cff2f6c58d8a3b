/*
 * Holds the configurable words of the analytics events, with defaults for a game that has no
 * configuration asset. StandardAnalyticsManager reads them through the getters, as event names,
 * parameter names or parameter values. Names that meet in one event must differ, because
 * EventParams::Add throws on a repeated name.
 */
#pragma once
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Analytics {

// Event and parameter names sent to the analytics providers.
class AnalyticsConfig {
 public:
  const std::string& GetStartName() const { return startName; }
  bool GetIsWinLose() const { return isWinLose; }
  const std::string& GetFinishName() const { return finishName; }
  const std::string& GetWinName() const { return winName; }
  const std::string& GetLoseName() const { return loseName; }
  const std::string& GetWinResult() const { return winResult; }
  const std::string& GetLoseResult() const { return loseResult; }
  const std::string& GetLevelNumberName() const { return levelNumberName; }
  const std::string& GetUserIdName() const { return userIdName; }
  const std::string& GetUserCreatedName() const { return userCreatedName; }
  const std::string& GetUserCoinsName() const { return userCoinsName; }
  const std::string& GetBannerClikedName() const { return bannerClikedName; }
  const std::string& GetAdTypeName() const { return adTypeName; }
  const std::string& GetPlacementName() const { return placementName; }
  const std::string& GetEmptyPlacementName() const { return emptyPlacementName; }
  const std::string& GetResultName() const { return resultName; }
  const std::string& GetConnectionName() const { return connectionName; }

  // A visitor sees each field under its quoted key, so changing a key changes the data format even
  // if the member keeps its name.
  void Fields(engine::FieldVisitor& v) {
    v("startName", startName);
    v("isWinLose", isWinLose);
    v("finishName", finishName);
    v("winName", winName);
    v("loseName", loseName);
    v("winResult", winResult);
    v("loseResult", loseResult);
    v("levelNumberName", levelNumberName);
    v("userIdName", userIdName);
    v("userCreatedName", userCreatedName);
    v("userCoinsName", userCoinsName);
    v("bannerClikedName", bannerClikedName);
    v("adTypeName", adTypeName);
    v("placementName", placementName);
    v("emptyPlacementName", emptyPlacementName);
    v("resultName", resultName);
    v("connectionName", connectionName);
  }

  std::string startName = "level_start";
  // When true, the end of a level sends the finish event first and then the win or lose event;
  // when false, only the latter.
  bool isWinLose = true;
  std::string finishName = "level_finish";
  // winName and loseName serve twice: as the name of the win or lose event, and as the parameter
  // that carries winResult or loseResult in the finish event. By default a loss adds level_fail =
  // "lose" there.
  std::string winName = "level_finish";
  std::string loseName = "level_fail";
  std::string winResult = "win";
  std::string loseResult = "lose";
  std::string levelNumberName = "level_number";
  std::string userIdName = "user_id";
  std::string userCreatedName = "user_created";
  std::string userCoinsName = "user_coins";
  std::string bannerClikedName = "banner_cliked";
  std::string adTypeName = "ad_type";
  std::string placementName = "placement";
  // A parameter value, not a name: it is sent when the caller gives an empty placement.
  std::string emptyPlacementName = "placement";
  std::string resultName = "result";
  std::string connectionName = "connection";
};

}  // namespace VelkGames::Analytics
