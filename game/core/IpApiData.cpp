/*
 * Parses a JSON text into a new record and returns it.
 */
#include "game/core/IpApiData.h"

namespace VelkGames {

IpApiData IpApiData::CreateFromJSON(const std::string& jsonString) {
  IpApiData data;
  engine::FromJsonText(jsonString, data);
  return data;
}

}  // namespace VelkGames
