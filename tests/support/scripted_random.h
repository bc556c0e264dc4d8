#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <source_location>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/random.h"

// One expected call of engine::Random: the argument it must be called with
// and the value it returns.
struct ScriptedDraw {
  int n;
  int value;
};

// Stands in for the generator while it lives, so that a test states the exact
// draws a rule takes. A draw with another argument than the next scripted
// one, a draw after the script ran out, and draws left over when the object
// goes out of scope each fail the test at the line that made the script.
class ScriptedRandom final : public engine::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<ScriptedDraw> draws,
                          std::source_location where = std::source_location::current())
      : draws_(std::move(draws)), where_(where) {
    for (std::size_t i = 0; i < draws_.size(); ++i) {
      const ScriptedDraw& d = draws_[i];
      if (d.value < 0 || d.value >= (d.n > 0 ? d.n : 1)) {
        Fail(Text() << "scripted draw " << i + 1 << ": Random(" << d.n << ") cannot return " << d.value);
      }
    }
    previous_ = engine::InstallRandomSource(this);
  }

  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  ~ScriptedRandom() override {
    if (Left() > 0) {
      Fail(Text() << Left() << " of " << draws_.size() << " scripted draws not taken; the next is Random("
                  << draws_[next_].n << ")");
    }
    engine::InstallRandomSource(previous_);
  }

  // Draws taken so far, and scripted draws still to come.
  int Taken() const { return static_cast<int>(next_) + extra_; }
  int Left() const { return static_cast<int>(draws_.size() - next_); }

  int Draw(int n) override {
    if (next_ >= draws_.size()) {
      ++extra_;
      Fail(Text() << "unscripted draw Random(" << n << ") after all " << draws_.size() << " scripted draws");
      return 0;
    }
    const ScriptedDraw& d = draws_[next_++];
    if (d.n != n) {
      Fail(Text() << "draw " << next_ << " of " << draws_.size() << " is Random(" << n
                  << "), the script expects Random(" << d.n << ")");
      return d.value < n ? d.value : 0;
    }
    return d.value;
  }

 private:
  struct Text {
    std::ostringstream out;
    template <typename T>
    Text&& operator<<(const T& v) && {
      out << v;
      return std::move(*this);
    }
  };
  void Fail(Text&& text) const { ADD_FAILURE_AT(where_.file_name(), where_.line()) << text.out.str(); }

  std::vector<ScriptedDraw> draws_;
  std::source_location where_;
  engine::RandomSource* previous_ = nullptr;
  std::size_t next_ = 0;
  int extra_ = 0;
};
