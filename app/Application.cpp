#include "app/Application.h"

#include <csignal>
#include <iostream>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"

namespace rivo {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() = default;

void Application::RequestStop() { stopRequested = 1; }

bool Application::BuildWorld() {
  auto pointer = std::make_unique<engine::ScriptedPointer>();
  if (!options_.scriptFile.empty()) {
    try {
      for (const engine::PointerEvent& event : engine::ScriptedPointer::LoadFile(options_.scriptFile)) pointer->Add(event);
    } catch (const engine::DataError& error) {
      std::cerr << "rivo: " << error.what() << "\n";
      return false;
    }
  }

  engine::RegisterAudioComponents();

  uint64_t seed = options_.seed ? *options_.seed : FreshSeed();
  engine::Log::Info("seed ", seed);
  world_ = std::make_unique<engine::World>(seed);
  world_->AddSystem(std::make_unique<engine::Input>(std::move(pointer)));
  world_->AddSystem(std::make_unique<engine::Screen>(options_.screenWidth, options_.screenHeight));
  world_->AddSystem(std::make_unique<engine::Device>(std::make_unique<engine::RecordingDevice>()));
  world_->AddSystem(std::make_unique<engine::AudioSystem>());
  world_->LoadScene("Game");
  return true;
}

int Application::Run() {
  if (!options_.headless) {
    std::cerr << "rivo: the window build is not available yet; run with --headless\n";
    return 1;
  }
  if (!BuildWorld()) return 2;

  stopRequested = 0;
  std::signal(SIGINT, [](int) { RequestStop(); });
  std::signal(SIGTERM, [](int) { RequestStop(); });
  uint64_t frames = 0;
  while (!stopRequested && (!options_.frames || frames < *options_.frames)) {
    world_->Step(kHeadlessFrameSeconds);
    ++frames;
  }
  engine::Log::Info("ran ", frames, " frames, ", world_->GetTime().time, " seconds of game time");
  return 0;
}

}  // namespace rivo
