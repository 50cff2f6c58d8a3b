#pragma once
#include <csignal>

namespace rivo {

// SIGINT and SIGTERM ask the run to stop after the frame under way. A run that has not ended
// within kGraceSeconds of the signal (a long load, a hung frame) is ended there, with status 1:
// the store's last save is durable whatever the moment, so only unsaved writes are lost.
class StopSignals {
 public:
  static constexpr double kGraceSeconds = 0.8;

  // As early as can be, so a signal during start-up is not lost either.
  static void Install();
  // Ends the grace period: the run is over and nothing needs cutting short.
  static void Disarm();

  // Nonzero once a stop was asked for, by a signal or by Request.
  static volatile std::sig_atomic_t& Flag();
  static void Request();
  // Forgets a stop asked for by Request; one asked for by a signal stays.
  static void ClearRequest();
  // The signal that asked for the stop, 0 when none did.
  static int Received();
  static const char* Name(int signal);
};

}  // namespace rivo
