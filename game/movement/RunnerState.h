/*
 * How a runner moves; the values are explicit, and zero-initialized storage reads as Idle.
 */
#pragma once
#include <cstdint>

namespace VelkGames::Runner {

enum class RunnerState : int32_t { Idle = 0, Walk = 1, Run = 2 };

}  // namespace VelkGames::Runner
