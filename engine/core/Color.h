/*
 * A colour of four float channels with a few named constants and exact comparison; a default one
 * is opaque black.
 */
#pragma once

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
