#pragma once
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// The country answer of an address-lookup service.
struct IpApiData {
  std::string country_name;

  // Throws engine::DataError when the text is not such a record.
  static IpApiData CreateFromJSON(const std::string& jsonString);

  void Fields(engine::FieldVisitor& v) { v("country_name", country_name); }
};

}  // namespace VelkGames
