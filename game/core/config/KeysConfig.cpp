#include "game/core/config/KeysConfig.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace VelkGames::Config {
namespace {
// The class name without its namespaces, as the log line shows it.
std::string TypeNameOf(const KeyGiftItem& item) {
  const char* raw = typeid(item).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  size_t separator = name.rfind("::");
  return separator == std::string::npos ? name : name.substr(separator + 2);
}
}  // namespace

std::shared_ptr<KeyGiftItem> KeysConfig::GetRandomKeyGiftItem(const KeyGiftData& data, engine::Random& random) const {
  // Entries per item rather than one pool entry per chance: the same odds without a pool the
  // size of the sum of all quantities.
  std::vector<std::pair<const std::shared_ptr<KeyGiftItem>*, int64_t>> chances;
  int64_t total = 0;
  for (const std::shared_ptr<KeyGiftItem>& item : items) {
    if (!item) continue;
    int32_t quantity = item->GetQuantity(data);
    engine::Log::Info("KeyGift ", TypeNameOf(*item), " quantity ", quantity);
    if (quantity <= 0) continue;
    total += quantity;
    chances.emplace_back(&item, total);
  }
  if (total == 0) {
    engine::Log::Warning("KeyGift no item has a positive quantity; nothing to draw");
    return nullptr;
  }
  auto draw = static_cast<int64_t>(random.NextU64() % static_cast<uint64_t>(total));
  auto winner = std::upper_bound(chances.begin(), chances.end(), draw,
                                 [](int64_t value, const auto& chance) { return value < chance.second; });
  return *winner->first;
}

}  // namespace VelkGames::Config
