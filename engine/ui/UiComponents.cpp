/*
 * Ties each UI component type to the string that names it in the shared registry. The strings are
 * what data files refer to, so renaming one breaks the files that use it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Text>("Text");
  registry.Add<Image>("Image");
  registry.Add<Button>("Button");
  registry.Add<Toggle>("Toggle");
  registry.Add<SafeArea>("SafeArea");
}

}  // namespace engine
