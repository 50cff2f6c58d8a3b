/*
 * Walks the scene tree from each root, parents before children, and appends an object per listed
 * element to one flat JSON array. CollectFrom carries the path and the canvas scale factor down
 * the recursion. Live makes a disabled behaviour count as absent, so the kind, the text and image
 * fields and the clickable mark agree on which components are in effect.
 */
#include "app/UiDump.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SettingsToggleUI.h"

namespace rivo {
namespace {

// Types not derived from Behaviour are returned as found; the constexpr test keeps IsEnabled from
// being compiled for them.
template <class T>
T* Live(const engine::GameObject& object) {
  T* component = object.GetComponent<T>();
  if constexpr (std::is_base_of_v<engine::Behaviour, T>) {
    if (component && !component->IsEnabled()) return nullptr;
  }
  return component;
}

// The order decides for objects with several components: a Button that also has an Image is a
// "Button", and becomes an "Image" once the button is disabled.
const char* KindOf(const engine::GameObject& object) {
  if (Live<engine::Button>(object)) return "Button";
  if (Live<engine::Toggle>(object)) return "Toggle";
  if (Live<engine::Text>(object)) return "Text";
  if (Live<engine::Image>(object)) return "Image";
  if (Live<engine::Canvas>(object)) return "Canvas";
  return "Rect";
}

// An enabled Button settles the answer alone; a Toggle on the same object is then not asked.
bool TakesClicks(const engine::GameObject& object) {
  if (auto* button = Live<engine::Button>(object)) return button->CanBeOperated();
  if (auto* toggle = Live<engine::Toggle>(object)) return toggle->CanBeOperated();
  return false;
}

engine::Json RectJson(const engine::Rect& rect) {
  return {{"x", engine::FloatToJson(rect.x)},
          {"y", engine::FloatToJson(rect.y)},
          {"width", engine::FloatToJson(rect.width)},
          {"height", engine::FloatToJson(rect.height)}};
}

// A switch under a closed panel is listed too, marked as not shown, so its state can be read
// while the panel is closed.
bool IsSwitch(const engine::GameObject& object) {
  // Asks without Live, so a switch whose component is disabled still counts.
  return object.GetComponent<engine::Toggle>() || object.GetComponent<VelkGames::UI::SettingsToggleUI>();
}

void CollectFrom(const engine::World& world, const engine::Transform& transform, const std::string& parentPath,
                 float scaleFactor, engine::Json& out) {
  const engine::GameObject& object = transform.GetGameObject();
  const bool shown = object.IsActiveInHierarchy();
  // A root "Menu" with a child "Play" gives "Menu/Play". Objects that are not listed still add
  // their name, and siblings of the same name share a path.
  const std::string path = parentPath.empty() ? object.GetName() : parentPath + "/" + object.GetName();
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* canvas = Live<engine::Canvas>(object);
  // The parameter is a copy, so a nested canvas changes the scale for its own subtree and not for
  // its siblings.
  if (canvas) scaleFactor = canvas->GetScaleFactor();
  if (!shown && rect && IsSwitch(object)) {
    const auto* toggle = object.GetComponent<engine::Toggle>();
    const auto* settingsToggle = object.GetComponent<VelkGames::UI::SettingsToggleUI>();
    // IsSwitch found at least one of the two components, so settingsToggle is not null when toggle
    // is.
    out.push_back({{"path", path}, {"kind", KindOf(object)}, {"isOn", toggle ? toggle->IsOn() : settingsToggle->IsOn()},
                   {"rect", RectJson(rect->GetScreenRect())}, {"clickable", false}, {"shown", false}});
  } else if (shown && (rect || canvas)) {
    engine::Json element;
    element["path"] = path;
    element["kind"] = KindOf(object);
    if (const auto* text = Live<engine::Text>(object); text && rect) {
      element["text"] = text->GetText();
      const engine::TextLayout layout = engine::TextLayout::Of(world, *text, rect->GetScreenRect(), scaleFactor);
      // Text without laid-out lines gets neither "lines" nor "textRect", so readers must expect
      // both to be missing.
      if (!layout.lines.empty()) {
        element["lines"] = layout.GetLineTexts();
        element["textRect"] = RectJson(layout.GetBounds());
      }
    }
    if (const auto* image = Live<engine::Image>(object)) {
      if (!image->GetSprite().empty()) element["sprite"] = image->GetSprite();
      if (image->GetType() == engine::ImageType::Filled) element["fill"] = engine::FloatToJson(image->GetFillAmount());
    }
    if (const auto* toggle = Live<engine::Toggle>(object)) element["isOn"] = toggle->IsOn();
    if (const auto* toggle = Live<VelkGames::UI::SettingsToggleUI>(object)) element["isOn"] = toggle->IsOn();
    // The branch guarantees a rect or a canvas: a canvas without a RectTransform gives its pixel
    // rectangle, and otherwise rect is not null.
    element["rect"] = RectJson(canvas && !rect ? canvas->GetPixelRect() : rect->GetScreenRect());
    element["clickable"] = TakesClicks(object);
    out.push_back(std::move(element));
  }
  // Runs for hidden and unlisted objects too, since switches under a closed panel are reached this
  // way.
  for (const engine::Transform* child : transform.GetChildren()) CollectFrom(world, *child, path, scaleFactor, out);
}

}  // namespace

engine::Json UiDump::Collect(const engine::World& world) {
  engine::Json elements = engine::Json::array();
  // The scale of 1 holds until the walk meets a canvas.
  for (const engine::Transform* root : world.GetRoots()) CollectFrom(world, *root, "", 1.0f, elements);
  return elements;
}

void UiDump::Write(const engine::World& world, const std::filesystem::path& file) {
  engine::WriteJsonFile(file, Collect(world));
}

}  // namespace rivo
