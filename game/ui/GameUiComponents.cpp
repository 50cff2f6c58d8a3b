/*
 * Adds the UI component types to the engine's shared registry, each under a string name. The
 * function has to run before these types are looked up there.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/AnimationTextUI.h"
#include "game/ui/ArrowUI.h"
#include "game/ui/ButtonDown.h"
#include "game/ui/FPSText.h"
#include "game/ui/FounderUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/JoystickUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PlayerPropsUI.h"
#include "game/ui/PropUI.h"
#include "game/ui/RivoMainUI.h"
#include "game/ui/ScreenEntranceUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/SettingsToggleUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/WinUI.h"

void RegisterGameUiComponents() {
  using namespace VelkGames::UI;
  // The names are plain strings, independent of the C++ class names and namespaces, so renaming a
  // class leaves its registered name as it was until the string is changed too.
  auto& registry = engine::ComponentRegistry::Instance();
  // Qualified because this class sits in VelkGames itself, outside the UI namespace opened above.
  registry.Add<VelkGames::AnimationTextUI>("AnimationTextUI");
  registry.Add<ButtonDown>("ButtonDown");
  registry.Add<FPSText>("FPSText");
  registry.Add<PropUI>("PropUI");
  registry.Add<PlayerPropsUI>("PlayerPropsUI");
  registry.Add<SettingsToggleUI>("SettingsToggleUI");
  registry.Add<SettingUI>("SettingUI");
  registry.Add<ArrowUI>("ArrowUI");
  registry.Add<FounderUI>("FounderUI");
  registry.Add<StartUI>("StartUI");
  registry.Add<GameUI>("GameUI");
  registry.Add<JoystickUI>("JoystickUI");
  registry.Add<WinUI>("WinUI");
  registry.Add<LoseUI>("LoseUI");
  registry.Add<RivoMainUI>("RivoMainUI");
  registry.Add<ScreenEntranceUI>("ScreenEntranceUI");
}
