#include "tools/graphics/font_build.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/cp437.h"

namespace tools {
namespace {

using Glyph = std::vector<std::uint8_t>;  // one byte per row

// Shown where a font has nothing better; alternates a font may carry instead.
char32_t Alternate(char32_t cp) {
  switch (cp) {
    case 0x25BA:
      return 0x25B6;  // pointer right
    case 0x25C4:
      return 0x25C0;  // pointer left
    case 0x2302:
      return 0x2206;
    case 0x00A0:
      return 0x0020;
    default:
      return 0;
  }
}

// A font's glyphs fitted to `target` rows. A taller font loses, one at a time,
// the row that the fewest letters use (line drawings and blocks fill every row
// alike and are left out of the count; ties go to the outer row); the dropped
// row is merged into its neighbour towards the middle, so umlaut dots move down
// onto the letter instead of vanishing. A shorter font is centred.
std::vector<Glyph> FitFont(const PsfFont& font, int target) {
  std::vector<Glyph> glyphs;
  for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
    Glyph glyph;
    for (int r = 0; r < font.height; ++r) glyph.push_back(font.Row8(static_cast<int>(g), r));
    glyphs.push_back(glyph);
  }
  std::vector<bool> letter(font.glyphs.size(), false);
  for (int byte = 0; byte < 256; ++byte) {
    if (byte >= 0xB0 && byte <= 0xDF) continue;
    const auto it = font.glyph_of.find(base::Cp437Glyph(static_cast<unsigned char>(byte)));
    if (it != font.glyph_of.end()) letter[static_cast<std::size_t>(it->second)] = true;
  }
  for (int height = font.height; height > target; --height) {
    int drop = 0;
    long least = -1;
    for (int r = 0; r < height; ++r) {
      long used = 0;
      for (std::size_t g = 0; g < glyphs.size(); ++g)
        if (letter[g] && glyphs[g][static_cast<std::size_t>(r)] != 0) ++used;
      const int outer = std::min(r, height - 1 - r);
      const int best_outer = std::min(drop, height - 1 - drop);
      if (least < 0 || used < least || (used == least && outer < best_outer))
        least = used, drop = r;
    }
    const int into = drop < height / 2 ? drop + 1 : drop - 1;
    for (Glyph& glyph : glyphs) {
      glyph[static_cast<std::size_t>(into)] |= glyph[static_cast<std::size_t>(drop)];
      glyph.erase(glyph.begin() + drop);
    }
  }
  if (font.height < target) {
    const std::size_t pad = static_cast<std::size_t>(target - font.height) / 2;
    for (Glyph& glyph : glyphs) {
      glyph.insert(glyph.begin(), pad, 0);
      glyph.resize(static_cast<std::size_t>(target), 0);
    }
  }
  return glyphs;
}

struct FittedFont {
  const PsfFont* font = nullptr;
  std::vector<Glyph> glyphs;
};

FittedFont Fit(const PsfFont* font, int target) {
  FittedFont fitted;
  fitted.font = font;
  if (font) fitted.glyphs = FitFont(*font, target);
  return fitted;
}

std::optional<Glyph> FromFont(const FittedFont& fitted, char32_t cp) {
  if (!fitted.font) return std::nullopt;
  const PsfFont& font = *fitted.font;
  auto it = font.glyph_of.find(cp);
  if (it == font.glyph_of.end() && Alternate(cp) != 0) it = font.glyph_of.find(Alternate(cp));
  if (it == font.glyph_of.end()) return std::nullopt;
  return fitted.glyphs[static_cast<std::size_t>(it->second)];
}

// Glyphs drawn here: blocks and shades fill the whole 8-pixel cell; the
// triangles and the dagger are centred on a stroke `width` pixels wide in a
// letter `letter_px` wide.
std::optional<Glyph> Drawn(char32_t cp, int height, int letter_px, int stroke) {
  Glyph g(static_cast<std::size_t>(height), 0);
  const int half = height / 2;
  auto rows = [&](int from, int to, std::uint8_t bits) {
    for (int r = from; r < to; ++r) g[static_cast<std::size_t>(r)] = bits;
  };
  switch (cp) {
    case 0x2588:
      rows(0, height, 0xFF);
      return g;
    case 0x2584:
      rows(half, height, 0xFF);
      return g;
    case 0x2580:
      rows(0, half, 0xFF);
      return g;
    case 0x258C:
      rows(0, height, 0xF0);
      return g;
    case 0x2590:
      rows(0, height, 0x0F);
      return g;
    case 0x2591:
      for (int r = 0; r < height; ++r) g[static_cast<std::size_t>(r)] = r % 2 ? 0x22 : 0x88;
      return g;
    case 0x2592:
      for (int r = 0; r < height; ++r) g[static_cast<std::size_t>(r)] = r % 2 ? 0x55 : 0xAA;
      return g;
    case 0x2593:
      for (int r = 0; r < height; ++r) g[static_cast<std::size_t>(r)] = r % 2 ? 0xDD : 0x77;
      return g;
    case 0x25AC:
      rows(height - 5, height - 2, static_cast<std::uint8_t>(0xFF << (8 - letter_px)));
      return g;
    case 0x25BA:
    case 0x25C4: {
      const int tall = height - 3 - (height - 3 + 1) % 2;  // odd number of rows
      const int top = (height - tall) / 2;
      for (int r = 0; r < tall; ++r) {
        const int len = std::min(r, tall - 1 - r) + 1;
        const int bits = (0xFF << (8 - len)) & 0xFF;
        g[static_cast<std::size_t>(top + r)] =
            static_cast<std::uint8_t>(cp == 0x25BA ? bits : (bits >> (letter_px - len)));
      }
      return g;
    }
    case 0x2020: {
      const int centre = (letter_px - stroke) / 2;
      const std::uint8_t stem =
          static_cast<std::uint8_t>(((0xFF << (8 - stroke)) & 0xFF) >> centre);
      const std::uint8_t bar = static_cast<std::uint8_t>((0xFF << (8 - letter_px + 1)) & 0xFF);
      const int top = 1;
      const int bottom = height - 1;  // the height of a capital
      rows(top, bottom, stem);
      g[static_cast<std::size_t>(top + 2)] = static_cast<std::uint8_t>(bar | stem);
      if (stroke > 1) g[static_cast<std::size_t>(top + 3)] = static_cast<std::uint8_t>(bar | stem);
      return g;
    }
    default:
      return std::nullopt;
  }
}

bool IsDrawnHere(char32_t cp) {
  return (cp >= 0x2580 && cp <= 0x2593) || cp == 0x25AC || cp == 0x25BA || cp == 0x25C4 ||
         cp == 0x2020;
}

// Line-drawing characters of a narrow font reach the right edge of the cell,
// so that lines join across cells.
bool IsLineDrawing(unsigned byte) {
  return byte >= 0xB3 && byte <= 0xDA;
}

graphics::BitmapFont Build(const PsfFont& source, const PsfFont* fallback, int font_index,
                           int stroke, std::vector<std::string>* missing) {
  graphics::BitmapFont font;
  font.height_px = graphics::kFontHeights[font_index];
  font.advance_px = graphics::kFontAdvances[font_index];
  const int letter_px = std::min(source.width, 8);
  const FittedFont fitted = Fit(&source, font.height_px);
  const FittedFont fitted_fallback = Fit(fallback, font.height_px);
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = byte == 0 ? U' ' : base::Cp437Glyph(static_cast<unsigned char>(byte));
    std::optional<Glyph> glyph;
    // The dagger is always our own: a console font's is often a small cross
    // that reads as an arrow once made bold.
    if (cp != 0x2020 && (!IsDrawnHere(cp) || source.glyph_of.count(cp)))
      glyph = FromFont(fitted, cp);
    if (!glyph) glyph = Drawn(cp, font.height_px, letter_px, stroke);
    if (!glyph) glyph = FromFont(fitted_fallback, cp);
    if (!glyph) {
      glyph = Glyph(static_cast<std::size_t>(font.height_px), 0);
      if (missing)
        missing->push_back("Schrift " + std::to_string(font_index + 1) +
                           ": kein Zeichen für Byte " + std::to_string(byte));
    }
    if (letter_px < 8 && IsLineDrawing(static_cast<unsigned>(byte))) {
      const std::uint8_t edge = static_cast<std::uint8_t>(0x80 >> (letter_px - 1));
      for (std::uint8_t& row : *glyph)
        if (row & edge) row = static_cast<std::uint8_t>(row | (0xFF >> letter_px));
    }
    font.rows.insert(font.rows.end(), glyph->begin(), glyph->end());
  }
  return font;
}

}  // namespace

std::uint8_t Embolden(std::uint8_t row) {
  // Each set pixel grows one pixel to the right, except where that would close
  // a one-pixel gap between two strokes (the middle of "m", "w", "#").
  const unsigned grown = (row >> 1) & ~static_cast<unsigned>(row);
  const unsigned closes_gap =
      grown & (static_cast<unsigned>(row) >> 1) & (static_cast<unsigned>(row) << 1);
  return static_cast<std::uint8_t>(row | (grown & ~closes_gap));
}

graphics::FontSet BuildFonts(const FontSources& sources, std::vector<std::string>* missing) {
  graphics::FontSet set;
  set.fonts[0] = Build(*sources.normal, sources.normal_fallback, 0, 2, missing);
  set.fonts[2] = Build(*sources.thin, sources.thin_fallback, 2, 1, missing);
  set.fonts[1] = set.fonts[2];
  set.fonts[1].advance_px = graphics::kFontAdvances[1];
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = base::Cp437Glyph(static_cast<unsigned char>(byte));
    if (cp >= 0x2580 && cp <= 0x2593) continue;  // blocks and shades keep their pattern
    for (int r = 0; r < set.fonts[1].height_px; ++r) {
      std::uint8_t& row =
          set.fonts[1].rows[static_cast<std::size_t>(byte * set.fonts[1].height_px + r)];
      row = Embolden(row);
    }
  }
  return set;
}

}  // namespace tools
