#pragma once
#include <string>

namespace VelkGames::Config {

// The picture (sprite asset path) and caption of a granted gift.
struct KeyItemOut {
  std::string icon;
  std::string text;
};

}  // namespace VelkGames::Config
