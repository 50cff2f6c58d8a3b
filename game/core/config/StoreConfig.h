/*
 * An empty settings type whose field visit reads and writes nothing.
 */
#pragma once
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config {

class StoreConfig {
 public:
  void Fields(engine::FieldVisitor&) {}
};

}  // namespace VelkGames::Config
