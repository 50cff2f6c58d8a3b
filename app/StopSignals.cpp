/*
 * Turns SIGINT and SIGTERM into a flag the run can poll, backed by a one-shot timer whose SIGALRM
 * ends the process. The handlers and the public methods share two sig_atomic_t variables, one for
 * the request and one for the signal behind it.
 */
#include "app/StopSignals.h"

#include <sys/time.h>
#include <unistd.h>

namespace rivo {
namespace {

volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t stopSignal = 0;

void SetTimer(double seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(seconds);
  // 0.8 s becomes 0 whole seconds and about 800000 microseconds; 0.0 makes both zero, which
  // cancels a pending timer.
  timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void OnStopSignal(int signal) {
  stopFlag = 1;
  // A second signal must not restart the timer, or repeated ones would keep putting off the forced
  // end.
  if (stopSignal != 0) return;
  stopSignal = signal;
  SetTimer(StopSignals::kGraceSeconds);
}

void OnGraceOver(int) {
  // Only async-signal-safe calls here.
  static const char message[] = "rivo: stopped by a signal in the middle of a frame; the last save is kept\n";
  ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
  (void)ignored;
  _exit(1);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignals::Install() {
  Handle(SIGINT, OnStopSignal);
  Handle(SIGTERM, OnStopSignal);
  Handle(SIGALRM, OnGraceOver);
}

void StopSignals::Disarm() { SetTimer(0.0); }

volatile std::sig_atomic_t& StopSignals::Flag() { return stopFlag; }

void StopSignals::Request() { stopFlag = 1; }

void StopSignals::ClearRequest() {
  if (stopSignal == 0) stopFlag = 0;
}

int StopSignals::Received() { return stopSignal; }

const char* StopSignals::Name(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

}  // namespace rivo
