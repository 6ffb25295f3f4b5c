// kalvora --demo: shows the drawing layer at work. Every font with its whole
// code page, the 31 pictures, boxes and windows, the colours and both pointer
// shapes; then it shows each key and click it gets until Esc.
// With --headless it takes keys from --keys and can save --screenshot FILE.png.
#include <cstdio>
#include <iostream>
#include <string>

#include "apps/common/modes.h"
#include "apps/kalvora/screen_session.h"
#include "base/cp437.h"
#include "browser/graphics_screen.h"
#include "browser/mouse.h"
#include "platform/delay.h"
#include "platform/speaker.h"

namespace {

using browser::GraphicsScreen;

std::string Cp(std::string_view utf8) {
  return base::Utf8ToCp437(utf8);
}

// A whole font as a chart of `columns` glyphs per row; the colour bytes stay blank.
void DrawChart(GraphicsScreen& screen, int font, int x, int y, int columns) {
  const int advance = font == 1 ? 8 : 7;
  const int height = screen.LineHeight(font);
  for (int byte = 0; byte < 256; ++byte) {
    if (byte <= 15 || byte == 18) continue;
    const std::string glyph(1, static_cast<char>(byte));
    screen.DrawText(font, glyph, x + (byte % columns) * advance, y + (byte / columns) * height, 0,
                    15);
  }
}

// A pointer shape drawn the way the driver draws it, over a white and a grey half.
void DrawShape(GraphicsScreen& screen, const platform::MouseShape& shape, int x, int y) {
  screen.FillRectangle(x - 4, y - 2, x + 9, y + 17, 15);
  screen.FillRectangle(x + 10, y - 2, x + 21, y + 17, 7);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      const int bit = 15 - col;
      const int px = x + col, py = y + row;
      const int under = screen.pages().Pixel(0, px, py);
      const int and_mask = (shape.screen_mask[static_cast<std::size_t>(row)] >> bit) & 1 ? 15 : 0;
      const int xor_mask = (shape.cursor_mask[static_cast<std::size_t>(row)] >> bit) & 1 ? 15 : 0;
      screen.Pixel(px, py, (under & and_mask) ^ xor_mask);
    }
  }
}

void DrawDemo(GraphicsScreen& screen, const graphics::PictureSet& pictures) {
  screen.ClearScreen(1);

  screen.Window(6, 6, 346, 124, 0, 7, 0);
  screen.DrawText(1, Cp("Schriften"), 14, 10, 15, 0);
  screen.HorizontalLine(7, 345, 23, 0);
  screen.DrawText(1, Cp("1: 8x12 Größe Ärger † 1583"), 14, 28, 0, 7);
  screen.DrawText(2, Cp("2: 8x10 fett: Übermäßig † 2299"), 14, 43, 0, 7);
  screen.DrawText(3, Cp("3: 8x10 dünn: Zunehm. Neumond"), 14, 56, 0, 7);
  screen.DrawText(2,
                  Cp("\x12 F5 \x12  Geburtstage  \x04rot\x0F \x0E"
                     "gelb"),
                  14, 70, 15, 1);
  screen.set_double_size(true);
  screen.DrawText(2, Cp("Dezember"), 14, 84, 0, 7);
  screen.set_double_size(false);
  screen.DrawNumber(1, 1992, 200, 90, 6, true, 15, 4);
  screen.DrawPaddedText(3, Cp("Seite 1/3"), 200, 106, 14, 14, 0);

  screen.Window(356, 6, 626, 124, 0, 15, 0);
  screen.DrawText(1, Cp("Zeichensatz, Schrift 1"), 364, 9, 0, 15);
  DrawChart(screen, 1, 363, 24, 32);

  screen.Window(6, 136, 346, 238, 0, 15, 0);
  screen.DrawText(1, Cp("Bilder"), 14, 140, 0, 15);
  for (int d = 0; d < graphics::kDigitPictures; ++d)
    screen.DrawPicture(13 + 32 * d, 158, pictures.Digit(d));
  for (int m = 0; m < graphics::kMoonPictures; ++m)
    screen.DrawPicture(13 + 20 * m, 198, pictures.Moon(m));
  for (int z = 0; z < graphics::kZodiacPictures; ++z)
    screen.DrawPicture(13 + 22 * z, 214, pictures.Zodiac(z));
  screen.DrawPicture(300, 198, pictures.Toggle());

  screen.Window(356, 136, 626, 238, 0, 7, 0);
  screen.DrawText(1, Cp("Farben und Zeiger"), 364, 140, 0, 7);
  for (int c = 0; c < 16; ++c) screen.Box(364 + 16 * c, 158, 377 + 16 * c, 171, 0, c);
  DrawShape(screen, browser::ShapeOf(browser::PointerShape::kArrow), 372, 186);
  DrawShape(screen, browser::ShapeOf(browser::PointerShape::kHourglass), 408, 186);
  screen.Rectangle(446, 184, 616, 205, 0);
  screen.Box(450, 188, 470, 201, 4, 14);

  screen.Window(6, 250, 626, 338, 0, 15, 0);
  DrawChart(screen, 2, 13, 255, 64);
  DrawChart(screen, 3, 13, 297, 64);
  screen.DrawText(1, Cp("Schrift 2"), 480, 262, 0, 15);
  screen.DrawText(1, Cp("Schrift 3"), 480, 304, 0, 15);
}

void ShowInput(GraphicsScreen& screen, const std::string& line) {
  screen.DrawPaddedText(3, line, 364, 220, 36, 0, 7);
}

int RunDemo(const apps::Args& args) {
  apps::ScreenSession session;
  if (!session.Open(args)) return session.failure_status();
  graphics::FontSet fonts;
  graphics::PictureSet pictures;
  if (!session.LoadFiles(&fonts, &pictures)) return 1;
  platform::Delay& delay = *session.machine().delay;
  browser::Mouse mouse(session.machine().mouse, delay);
  GraphicsScreen screen(session.display(), delay, fonts, &mouse);
  if (!screen.CheckAndSetGraphicsMode()) {
    std::cout << base::Cp437ToUtf8(Cp("Kalvora läuft nur mit einer EGA- oder VGA-Karte")) << "\n";
    session.ExplainNoWindow();
    return 1;
  }
  mouse.Detect();
  DrawDemo(screen, pictures);
  mouse.SetPosition(600, 226);
  mouse.Show();
  ShowInput(screen, "Esc: Ende");

  char line[64];
  for (;;) {
    if (session.keys().KeyAvailable()) {
      const platform::Keystroke key = session.keys().ReadKey();
      std::snprintf(line, sizeof line, "Taste %02X/%02X", key.ascii, key.scan);
      std::cout << line << std::endl;
      ShowInput(screen, line);
      if (key.ascii == 27) break;
      if (key.ascii == 13) {
        for (auto [hz, ms] : {std::pair{523, 80}, {659, 80}, {784, 90}})
          session.machine().speaker->Tone(hz, ms);
      }
      continue;
    }
    if (!mouse.present()) {
      delay.WaitForInput(platform::kIdleWaitMs);
      continue;
    }
    mouse.Read();
    if (mouse.left_click() || mouse.right_click()) {
      std::snprintf(line, sizeof line, "Klick %d,%d %s", mouse.x(), mouse.y(),
                    mouse.left_click() ? "links" : "rechts");
      std::cout << line << std::endl;
      ShowInput(screen, std::string("Maus ") + (line + 6));
      mouse.SetShape(mouse.left_click() ? browser::PointerShape::kHourglass
                                        : browser::PointerShape::kArrow);
      delay.Wait(120);
    } else {
      delay.WaitForInput(platform::kIdleWaitMs);
    }
  }
  const bool saved = session.FinishScreenshot();
  mouse.Release();
  screen.SetTextMode();
  return saved ? 0 : 1;
}

apps::ModeRegistration reg("--demo",
                           "[--headless [--keys SKRIPT] [--screenshot DATEI.png]] [--dir ORDNER] "
                           "[/m]: zeigt die Schriften, Bilder, Fenster und Mauszeiger und dann "
                           "jede Taste und jeden Klick bis Esc",
                           RunDemo);

}  // namespace
