// Draws the game's UI sprites: a PNG for each under <assets>/Sprites, and beside each sprite
// that is drawn sliced a JSON file with its border. Shapes are signed distance fields sampled
// at every pixel centre, so the same program always writes the same bytes. Run again to
// remake them: GenerateUiArt [assets folder].
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace {

using Vec2 = glm::vec2;
using Rgba = glm::vec4;  // red, green, blue, straight alpha: 0..1

// Distance from a point to a shape's edge: negative inside.
using Shape = std::function<float(Vec2)>;

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk{0.13f, 0.09f, 0.2f, 1};  // the outline of every icon

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape RoundedBox(Vec2 min, Vec2 max, float radius) {
  return [=](Vec2 p) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f - Vec2(radius);
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// A closed polygon, corners in order either way round.
Shape Polygon(std::vector<Vec2> corners) {
  return [corners = std::move(corners)](Vec2 p) {
    float distance = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Vec2 a = corners[j], b = corners[i];
      const Vec2 edge = b - a;
      const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
      distance = std::min(distance, glm::length(p - a - edge * t));
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x) inside = !inside;
    }
    return inside ? -distance : distance;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}

// A picture in pixels, y up, painted layer by layer.
class Canvas {
 public:
  Canvas(int width, int height, Rgba background = Rgba(1, 1, 1, 0))
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Paints a shape, its edge smoothed over one pixel; `colour` may vary over the picture.
  void Fill(const Shape& shape, const std::function<Rgba(Vec2)>& colour) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (coverage <= 0.0f) continue;
        Rgba top = colour(p);
        top.w *= coverage;
        Rgba& under = pixels_[static_cast<size_t>(y * width_ + x)];
        const float alpha = top.w + under.w * (1.0f - top.w);
        // A transparent pixel takes the colour painted on it, so filtering never pulls in black.
        const Rgba mixed = alpha > 0.0f ? (Rgba(top) * top.w + under * under.w * (1.0f - top.w)) / alpha : top;
        under = Rgba(mixed.x, mixed.y, mixed.z, alpha);
      }
    }
  }
  void Fill(const Shape& shape, Rgba colour) {
    Fill(shape, [colour](Vec2) { return colour; });
  }
  // The shape in `colour` inside an ink line `outline` pixels wide.
  void Outlined(const Shape& shape, Rgba colour, float outline) {
    Fill(Grow(shape, outline), kInk);
    Fill(shape, colour);
  }

  bool WritePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (int y = height_ - 1; y >= 0; --y) {  // PNG rows run from the top
      for (int x = 0; x < width_; ++x) {
        const Rgba& c = pixels_[static_cast<size_t>(y * width_ + x)];
        for (float channel : {c.x, c.y, c.z, c.w}) bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
      }
    }
    return stbi_write_png(file.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
  }

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

Rgba Mix(Rgba a, Rgba b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A vertical gradient from `bottom` to `top` over the picture's height.
std::function<Rgba(Vec2)> Gradient(Rgba bottom, Rgba top, float height) {
  return [=](Vec2 p) { return Mix(bottom, top, p.y / height); };
}

struct Border {
  int left = 0, bottom = 0, right = 0, top = 0;
};

struct Output {
  std::filesystem::path root;
  bool ok = true;

  void Write(const std::string& assetPath, const Canvas& canvas, const Border* border = nullptr) {
    const std::filesystem::path png = root / (assetPath + ".png");
    std::filesystem::create_directories(png.parent_path());
    if (!canvas.WritePng(png)) {
      std::cerr << "GenerateUiArt: cannot write " << png.string() << "\n";
      ok = false;
      return;
    }
    std::cout << png.string() << "\n";
    if (!border) return;
    std::ofstream json(root / (assetPath + ".json"), std::ios::trunc);
    json << "{\"border\": {\"left\": " << border->left << ", \"bottom\": " << border->bottom << ", \"right\": "
         << border->right << ", \"top\": " << border->top << "}}\n";
    if (!json) {
      std::cerr << "GenerateUiArt: cannot write the border of " << assetPath << "\n";
      ok = false;
    }
  }
};

// A white panel with round corners, tinted by the image's colour.
void Panel(Output& out) {
  Canvas c(128, 128);
  c.Fill(RoundedBox({0, 0}, {128, 128}, 40), kWhite);
  const Border border{48, 48, 48, 48};
  out.Write("Sprites/UI/Panel", c, &border);
}

// A button face with a darker lip along its bottom, so it reads as something to press.
void Button(Output& out) {
  Canvas c(128, 128);
  c.Fill(RoundedBox({0, 0}, {128, 128}, 36), Rgba(0.62f, 0.62f, 0.62f, 1));
  c.Fill(RoundedBox({0, 14}, {128, 128}, 36), Gradient(Rgba(0.86f, 0.86f, 0.86f, 1), kWhite, 128));
  c.Fill(RoundedBox({14, 92}, {114, 116}, 12), Rgba(1, 1, 1, 0.35f));
  const Border border{44, 56, 44, 44};
  out.Write("Sprites/UI/Button", c, &border);
}

// A round-ended bar for health and progress, and its fill.
void Bar(Output& out) {
  Canvas c(96, 64);
  c.Fill(RoundedBox({0, 0}, {96, 64}, 32), kWhite);
  const Border border{32, 32, 32, 32};
  out.Write("Sprites/UI/Bar", c, &border);
  Canvas fill(96, 64);
  fill.Fill(RoundedBox({0, 0}, {96, 64}, 32), Gradient(Rgba(0.8f, 0.8f, 0.8f, 1), kWhite, 64));
  fill.Fill(RoundedBox({14, 38}, {82, 52}, 7), Rgba(1, 1, 1, 0.45f));
  out.Write("Sprites/UI/BarFill", fill, &border);
}

// An upgrade card in the stat's colour: lighter at the top, a darker lip at the bottom.
void Card(Output& out, const std::string& name, Rgba colour) {
  Canvas c(128, 160);
  c.Fill(RoundedBox({0, 0}, {128, 160}, 34), Mix(colour, kInk, 0.45f));
  c.Fill(RoundedBox({0, 14}, {128, 160}, 34), Gradient(colour, Mix(colour, kWhite, 0.35f), 160));
  c.Fill(RoundedBox({10, 24}, {118, 150}, 26), Rgba(1, 1, 1, 0.12f));
  const Border border{44, 60, 44, 44};
  out.Write("Sprites/Stats/" + name, c, &border);
}

void HealthIcon(Output& out) {
  Canvas c(160, 160);
  const Shape heart = Union(Union(Circle({56, 98}, 34), Circle({104, 98}, 34)),
                            Polygon({{25, 86}, {80, 24}, {135, 86}, {80, 110}}));
  c.Outlined(heart, Rgba(0.93f, 0.2f, 0.27f, 1), 8);
  c.Fill(Subtract(Circle({56, 102}, 18), Circle({64, 94}, 16)), Rgba(1, 1, 1, 0.7f));
  out.Write("Sprites/Stats/HealthIcon", c);
}

void DamageIcon(Output& out) {
  Canvas c(160, 160);
  // A sword from bottom-left to top-right: blade, guard, grip and pommel.
  const Vec2 along = glm::normalize(Vec2(1, 1)), across(-along.y, along.x);
  auto at = [&](float s, float t) { return Vec2(80, 80) + along * s + across * t; };
  const Shape blade = Polygon({at(-28, -11), at(52, -11), at(70, 0), at(52, 11), at(-28, 11)});
  const Shape guard = Polygon({at(-36, -32), at(-26, -32), at(-26, 32), at(-36, 32)});
  const Shape grip = Polygon({at(-62, -7), at(-36, -7), at(-36, 7), at(-62, 7)});
  const Shape pommel = Circle(at(-66, 0), 11);
  c.Fill(Grow(Union(Union(blade, guard), Union(grip, pommel)), 8), kInk);
  c.Fill(blade, Rgba(0.86f, 0.9f, 0.96f, 1));
  c.Fill(Polygon({at(-28, 0), at(52, 0), at(70, 0), at(52, 11), at(-28, 11)}), Rgba(0.68f, 0.74f, 0.84f, 1));
  c.Fill(guard, Rgba(0.98f, 0.72f, 0.16f, 1));
  c.Fill(grip, Rgba(0.55f, 0.32f, 0.18f, 1));
  c.Fill(pommel, Rgba(0.98f, 0.72f, 0.16f, 1));
  out.Write("Sprites/Stats/DamageIcon", c);
}

void SpeedIcon(Output& out) {
  Canvas c(160, 160);
  const Shape bolt = Polygon({{92, 150}, {36, 76}, {74, 76}, {58, 10}, {126, 92}, {86, 92}, {110, 150}});
  c.Outlined(bolt, Rgba(1.0f, 0.82f, 0.12f, 1), 8);
  c.Fill(Polygon({{92, 140}, {50, 84}, {66, 84}}), Rgba(1, 1, 1, 0.55f));
  out.Write("Sprites/Stats/SpeedIcon", c);
}

void Coin(Output& out) {
  Canvas c(96, 96);
  c.Fill(Circle({48, 48}, 46), Rgba(0.62f, 0.4f, 0.05f, 1));
  c.Fill(Circle({48, 51}, 42), Rgba(1.0f, 0.78f, 0.16f, 1));
  c.Fill(Subtract(Circle({48, 51}, 31), Circle({48, 51}, 25)), Rgba(0.84f, 0.56f, 0.06f, 1));
  c.Fill(Polygon({{48, 72}, {54, 57}, {70, 57}, {57, 47}, {62, 31}, {48, 41}, {34, 31}, {39, 47}, {26, 57}, {42, 57}}),
         Rgba(0.84f, 0.56f, 0.06f, 1));
  c.Fill(Subtract(Circle({36, 66}, 10), Circle({42, 60}, 10)), Rgba(1, 1, 1, 0.7f));
  out.Write("Sprites/UI/Coin", c);
}

// A white gear with a hole, for the settings button; tinted by its image.
void Gear(Output& out) {
  Canvas c(128, 128);
  const Vec2 centre(64, 64);
  Shape gear = Circle(centre, 40);
  for (int tooth = 0; tooth < 8; ++tooth) {
    const float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
    const Vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
    gear = Union(gear, Polygon({centre + along * 30.0f - across * 12.0f, centre + along * 60.0f - across * 9.0f,
                                centre + along * 60.0f + across * 9.0f, centre + along * 30.0f + across * 12.0f}));
  }
  c.Fill(Subtract(gear, Circle(centre, 17)), kWhite);
  out.Write("Sprites/UI/Gear", c);
}

// On: a green track with the knob at the right and a tick; off: a grey track, knob at the left.
void Toggles(Output& out) {
  const Shape track = RoundedBox({4, 4}, {196, 100}, 48);
  Canvas on(200, 104);
  on.Fill(Grow(track, 0), Rgba(0.16f, 0.55f, 0.22f, 1));
  on.Fill(RoundedBox({8, 10}, {192, 100}, 44), Rgba(0.3f, 0.8f, 0.36f, 1));
  on.Fill(Circle({148, 54}, 40), Rgba(0.1f, 0.3f, 0.12f, 0.35f));
  on.Fill(Circle({148, 57}, 38), kWhite);
  on.Fill(Polygon({{40, 56}, {50, 66}, {62, 54}, {88, 80}, {98, 70}, {62, 34}}), kWhite);
  out.Write("Sprites/UI/ToggleOn", on);
  Canvas off(200, 104);
  off.Fill(track, Rgba(0.36f, 0.36f, 0.4f, 1));
  off.Fill(RoundedBox({8, 10}, {192, 100}, 44), Rgba(0.55f, 0.55f, 0.6f, 1));
  off.Fill(Circle({52, 54}, 40), Rgba(0.1f, 0.1f, 0.15f, 0.35f));
  off.Fill(Circle({52, 57}, 38), Rgba(0.93f, 0.93f, 0.95f, 1));
  const Shape cross = Union(Polygon({{118, 40}, {128, 30}, {168, 70}, {158, 80}}), Polygon({{118, 70}, {158, 30}, {168, 40}, {128, 80}}));
  off.Fill(cross, Rgba(0.93f, 0.93f, 0.95f, 1));
  out.Write("Sprites/UI/ToggleOff", off);
}

// The finish arrow, pointing right (+x): the indicator turns it.
void Arrow(Output& out) {
  Canvas c(128, 128);
  const Shape arrow = Polygon({{12, 46}, {66, 46}, {66, 18}, {118, 64}, {66, 110}, {66, 82}, {12, 82}});
  c.Outlined(arrow, Rgba(1.0f, 0.84f, 0.1f, 1), 7);
  c.Fill(Polygon({{14, 66}, {66, 66}, {66, 100}, {108, 64}, {66, 64}, {14, 64}}), Rgba(1, 1, 1, 0.35f));
  out.Write("Sprites/UI/Arrow", c);
}

void Joystick(Output& out) {
  Canvas base(256, 256);
  base.Fill(Circle({128, 128}, 124), Rgba(0.05f, 0.05f, 0.1f, 0.28f));
  base.Fill(Subtract(Circle({128, 128}, 124), Circle({128, 128}, 114)), Rgba(1, 1, 1, 0.8f));
  for (int i = 0; i < 4; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f;
    const Vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
    const Vec2 tip = Vec2(128) + along * 102.0f;
    base.Fill(Polygon({tip, tip - along * 16.0f + across * 14.0f, tip - along * 16.0f - across * 14.0f}), Rgba(1, 1, 1, 0.7f));
  }
  out.Write("Sprites/UI/JoystickBase", base);
  Canvas knob(128, 128);
  knob.Fill(Circle({64, 60}, 60), Rgba(0.05f, 0.05f, 0.1f, 0.3f));
  knob.Fill(Circle({64, 66}, 58), Gradient(Rgba(0.82f, 0.84f, 0.9f, 1), kWhite, 128));
  knob.Fill(Circle({64, 66}, 40), Rgba(0.9f, 0.92f, 0.96f, 1));
  out.Write("Sprites/UI/JoystickKnob", knob);
}

// A pointing hand, fingertip near the top left, for the first-launch tutorial.
void TutorialHand(Output& out) {
  Canvas c(200, 240);
  const Shape finger = RoundedBox({52, 120}, {94, 234}, 21);
  const Shape palm = RoundedBox({44, 16}, {170, 136}, 34);
  const Shape knuckles = Union(Union(RoundedBox({92, 96}, {130, 150}, 19), RoundedBox({124, 90}, {160, 142}, 18)),
                               RoundedBox({150, 80}, {182, 130}, 16));
  const Shape thumb = Polygon({{46, 60}, {8, 108}, {22, 124}, {70, 96}});
  const Shape hand = Union(Union(finger, palm), Union(knuckles, Grow(thumb, 6)));
  c.Outlined(hand, Rgba(1.0f, 0.88f, 0.76f, 1), 8);
  c.Fill(Subtract(RoundedBox({60, 150}, {78, 222}, 9), RoundedBox({66, 150}, {96, 230}, 9)), Rgba(1, 1, 1, 0.6f));
  c.Fill(RoundedBox({44, 16}, {170, 40}, 12), Rgba(0.85f, 0.65f, 0.55f, 0.5f));
  out.Write("Sprites/UI/TutorialHand", c);
}

}  // namespace

int main(int argc, char** argv) {
  Output out{argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(RIVO_ASSETS_DIR)};
  Panel(out);
  Button(out);
  Bar(out);
  Card(out, "HealthCard", Rgba(0.92f, 0.3f, 0.36f, 1));
  Card(out, "DamageCard", Rgba(0.96f, 0.56f, 0.16f, 1));
  Card(out, "SpeedCard", Rgba(0.2f, 0.6f, 0.95f, 1));
  HealthIcon(out);
  DamageIcon(out);
  SpeedIcon(out);
  Coin(out);
  Gear(out);
  Toggles(out);
  Arrow(out);
  Joystick(out);
  TutorialHand(out);
  return out.ok ? 0 : 1;
}
