// Hatching: parallel lines across a polygon, spaced evenly and drawn with the
// current line style and thickness.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/dev_state.h"

namespace render {
namespace {

constexpr int kMaxCrossings = 30;
// A hatch never draws more lines than this; a smaller spacing is refused.
constexpr double kMaxHatchLines = 100000;

struct Crossing {
  double x;
  double y;
};

// Sine and cosine of whole degrees, computed once.
const std::array<double, 360>& SineTable() {
  static const std::array<double, 360> table = [] {
    std::array<double, 360> t{};
    for (int i = 0; i < 360; ++i)
      t[static_cast<std::size_t>(i)] = std::sin(i * std::numbers::pi / 180);
    return t;
  }();
  return table;
}

double Sine(int degrees) {
  return SineTable()[static_cast<std::size_t>(degrees)];
}
double Cosine(int degrees) {
  return Sine((degrees + 90) % 360);
}

}  // namespace

void DevHatch(double angle_degrees, double spacing_dots, std::span<const DevPoint> points) {
  if (points.empty() || !(spacing_dots > 0) || !std::isfinite(angle_degrees)) return;
  int angle = static_cast<int>(std::fmod(std::round(angle_degrees), 360.0));
  if (angle < 0) angle += 360;
  const double s = Sine(angle);
  const double c = Cosine(angle);

  std::vector<DevPoint> ring(points.begin(), points.end());
  ring.push_back(points.front());
  std::vector<double> v(ring.size());
  std::size_t top = 0, bottom = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    v[i] = ring[i].x * s - ring[i].y * c;
    if (v[i] > v[top]) top = i;
    if (v[i] < v[bottom]) bottom = i;
  }
  const double range = (v[top] - v[bottom]) - spacing_dots / 2;
  if (range / spacing_dots > kMaxHatchLines) return;
  const bool by_y = angle > 45 && angle < 135;

  std::vector<Crossing> crossings;
  for (double d = spacing_dots; d < range; d += spacing_dots) {
    DevActivity();
    // The hatch line through (xmax - d s, ymax + d c) has v = vmax - d.
    const double v_line = v[top] - d;
    crossings.clear();
    for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
      const double dv = v[k + 1] - v[k];
      if (std::abs(dv) <= 1e-15) continue;
      const double t = (v_line - v[k]) / dv;
      if (t < 0 || t >= 1) continue;
      if (crossings.size() >= kMaxCrossings) break;
      crossings.push_back({ring[k].x + t * (ring[k + 1].x - ring[k].x),
                           ring[k].y + t * (ring[k + 1].y - ring[k].y)});
    }
    if (crossings.size() > 2) {
      std::stable_sort(
          crossings.begin(), crossings.end(),
          [by_y](const Crossing& a, const Crossing& b) { return by_y ? a.y < b.y : a.x < b.x; });
    }
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      DevMoveTo(static_cast<int>(std::lround(crossings[i].x)),
                static_cast<int>(std::lround(crossings[i].y)));
      DevLineTo(static_cast<int>(std::lround(crossings[i + 1].x)),
                static_cast<int>(std::lround(crossings[i + 1].y)));
    }
  }
}

}  // namespace render
