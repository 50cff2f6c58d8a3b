#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/KeyGiftData.h"
#include "game/core/config/KeyGiftItem.h"

namespace VelkGames::Config {

// Key-gift settings.
class KeysConfig {
 public:
  int32_t lootsCount = 9;
  int32_t keysForOpen = 3;
  int32_t keysForAd = 2;
  // Gift kinds are code types, so they are added in code rather than read from the file.
  std::vector<std::shared_ptr<KeyGiftItem>> items;

  int32_t GetLootsCount() const { return lootsCount; }
  int32_t GetKeysForOpen() const { return keysForOpen; }
  int32_t GetKeysForAd() const { return keysForAd; }

  // Each item gets as many equal chances as its quantity for `data`. Null, with a log line,
  // when no item has a positive quantity.
  std::shared_ptr<KeyGiftItem> GetRandomKeyGiftItem(const KeyGiftData& data, engine::Random& random) const;

  void Fields(engine::FieldVisitor& v) {
    v("lootsCount", lootsCount);
    v("keysForOpen", keysForOpen);
    v("keysForAd", keysForAd);
  }
};

}  // namespace VelkGames::Config
