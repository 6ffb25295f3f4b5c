// Progress of long tool runs. The terminal form redraws one line on standard
// error (file, records done, a bar); the quiet form prints nothing and is what
// runs whose output is not a terminal get.
#pragma once

#include <cstddef>
#include <string>

namespace tools {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Start(const std::string& label, std::size_t total) { (void)label, (void)total; }
  virtual void Advance(std::size_t done) { (void)done; }
  virtual void Finish() {}
};

// Shared quiet instance.
Progress& QuietProgress();

class TerminalProgress : public Progress {
 public:
  void Start(const std::string& label, std::size_t total) override;
  void Advance(std::size_t done) override;
  void Finish() override;

 private:
  void Draw(std::size_t done);
  std::string label_;
  std::size_t total_ = 0;
  std::size_t shown_permille_ = 1001;
  bool active_ = false;
};

}  // namespace tools
