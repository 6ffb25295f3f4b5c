#include "tools/progress.h"

#include <cstdio>

namespace tools {

Progress& QuietProgress() {
  static Progress quiet;
  return quiet;
}

void TerminalProgress::Start(const std::string& label, std::size_t total) {
  label_ = label;
  total_ = total;
  shown_permille_ = 1001;
  active_ = true;
  Draw(0);
}

void TerminalProgress::Advance(std::size_t done) {
  if (active_) Draw(done);
}

void TerminalProgress::Finish() {
  if (!active_) return;
  Draw(total_);
  std::fputc('\n', stderr);
  active_ = false;
}

void TerminalProgress::Draw(std::size_t done) {
  constexpr int kBarWidth = 30;
  std::size_t permille = total_ == 0 ? 1000 : (done >= total_ ? 1000 : done * 1000 / total_);
  if (permille == shown_permille_) return;  // redraw only when the figure moves
  shown_permille_ = permille;
  int filled = static_cast<int>(permille * kBarWidth / 1000);
  char bar[kBarWidth + 1];
  for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kBarWidth] = '\0';
  std::fprintf(stderr, "\r%-14s %9zu/%-9zu [%s] %3zu%%", label_.c_str(), done, total_, bar,
               permille / 10);
  std::fflush(stderr);
}

}  // namespace tools
