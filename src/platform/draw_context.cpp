/*
 * Draws rectangles, lines and text onto a borrowed surface, turning colours into the surface's
 * pixel format at each call. Text is cut at its first NUL, decoded with the font's code page,
 * split into lines where the flags ask for it, and drawn glyph by glyph. Measuring and drawing add
 * up the same glyph advances, so alignment and wrapping agree with what is drawn. Without a font,
 * the text calls draw nothing and measure zero.
 */
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/font_impl.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string_view Terminated(std::string_view text) {
  size_t z = text.find('\0');
  return z == std::string_view::npos ? text : text.substr(0, z);
}

// Where a line may break: after a space, and on either side of a wide
// character (Hangul and Kana lines break between characters).
bool CanBreakBefore(const std::u32string& s, size_t i) {
  if (i == 0 || i >= s.size()) return false;
  return s[i - 1] == U' ' || s[i] >= 0x1100 || s[i - 1] >= 0x1100;
}

}  // namespace

DrawContext::DrawContext(Surface& surface) : surface_(surface) {}

ColorRef DrawContext::SetTextColor(ColorRef c) {
  ColorRef old = text_color_;
  text_color_ = c;
  return old;
}

void DrawContext::FillRect(const Rect& r, ColorRef c) { Fill(surface_, r, PixelFromColor(surface_.Format(), c)); }

// The right and bottom edges of a Rect are exclusive, so the one-pixel frame lies wholly inside
// it.
void DrawContext::FrameRect(const Rect& r, ColorRef c) {
  if (r.Empty()) return;
  uint32_t v = PixelFromColor(surface_.Format(), c);
  Fill(surface_, {r.left, r.top, r.right, r.top + 1}, v);
  Fill(surface_, {r.left, r.bottom - 1, r.right, r.bottom}, v);
  Fill(surface_, {r.left, r.top, r.left + 1, r.bottom}, v);
  Fill(surface_, {r.right - 1, r.top, r.right, r.bottom}, v);
}

void DrawContext::SetPixel(int x, int y, ColorRef c) { surface_.SetPixel(x, y, PixelFromColor(surface_.Format(), c)); }

ColorRef DrawContext::GetPixel(int x, int y) const { return ColorFromPixel(surface_.Format(), surface_.GetPixel(x, y)); }

void DrawContext::MoveTo(int x, int y) { pos_ = {x, y}; }

// Bresenham's algorithm with one error term for both axes. The end point is not drawn but becomes
// the new position, so joined segments don't paint their shared point twice: (0,0) to (3,1) sets
// (0,0), (1,0) and (2,1). A line to the current position draws nothing.
void DrawContext::LineTo(int x, int y) {
  const uint32_t v = PixelFromColor(surface_.Format(), pen_color_);
  int x0 = pos_.x, y0 = pos_.y;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    surface_.SetPixel(x0, y0, v);
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  pos_ = {x, y};
}

int DrawContext::LineWidth(const std::u32string& line) const {
  if (!font_) return 0;
  int w = 0;
  for (char32_t c : line) w += font_->impl().GetGlyph(c).advance;
  return w;
}

Size DrawContext::TextExtent(std::string_view text) const {
  if (!font_) return {};
  std::u32string s = Decode(Terminated(text), font_->TextCodepage());
  return {LineWidth(s), font_->Metrics().Height()};
}

void DrawContext::DrawLine(const std::u32string& line, int x, int y, const Rect* clip) {
  if (!font_) return;
  Font::Impl& f = font_->impl();
  Rect bounds = surface_.Bounds();
  if (clip) bounds = Intersect(bounds, *clip);
  if (bounds.Empty()) return;
  // The box spans the full line height and the summed advances, and is filled before the glyphs so
  // that they land on top.
  if (bk_mode_ == BackgroundMode::kOpaque) {
    Rect box{x, y, x + LineWidth(line), y + font_->Metrics().Height()};
    Fill(surface_, Intersect(box, bounds), PixelFromColor(surface_.Format(), bk_color_));
  }
  const uint32_t v = PixelFromColor(surface_.Format(), text_color_);
  const int baseline = y + font_->Metrics().ascent;
  // Bold is made by drawing the glyph again one pixel to the right; the advance stays the same, so
  // LineWidth needs no bold case.
  const int passes = f.bold ? 2 : 1;
  const bool wide16 = surface_.Format().bits == 16;
  for (char32_t c : line) {
    const Glyph& g = f.GetGlyph(c);
    for (int pass = 0; pass < passes; ++pass) {
      const int gx = x + g.left + pass, gy = baseline - g.top;
      // The glyph's rows and columns that fall inside the bounds.
      const int r0 = std::max(0, bounds.top - gy), r1 = std::min(g.rows, bounds.bottom - gy);
      // With bounds.left at 10 and gx at 7, columns start at 3. The 16-bit path below writes
      // straight into the row, so these limits are what keep it inside the surface.
      const int c0 = std::max(0, bounds.left - gx), c1 = std::min(g.width, bounds.right - gx);
      // This leaves only the current pass; x still advances below, so a clipped glyph keeps its
      // place in the line.
      if (r0 >= r1 || c0 >= c1) continue;
      for (int row = r0; row < r1; ++row) {
        const uint8_t* bits = g.bits.data() + static_cast<size_t>(row) * g.width;
        if (wide16) {
          uint16_t* d = surface_.Row16(gy + row) + gx;
          const uint16_t pixel = static_cast<uint16_t>(v);
          for (int col = c0; col < c1; ++col)
            if (bits[col]) d[col] = pixel;
        } else {
          for (int col = c0; col < c1; ++col)
            if (bits[col]) surface_.SetPixel(gx + col, gy + row, v);
        }
      }
    }
    x += g.advance;
  }
}

void DrawContext::TextOut(int x, int y, std::string_view text) {
  if (!font_) return;
  DrawLine(Decode(Terminated(text), font_->TextCodepage()), x, y, nullptr);
}

int DrawContext::DrawText(std::string_view text, Rect* rect, unsigned flags) {
  if (!font_ || !rect) return 0;
  // Reused from call to call, so that drawing a line allocates nothing once
  // the buffers have grown.
  static thread_local std::u32string all;
  static thread_local std::vector<std::u32string> line_store;
  DecodeInto(Terminated(text), font_->TextCodepage(), &all);
  const int line_h = font_->Metrics().Height();
  const int max_w = rect->Width();

  size_t line_count = 0;
  // Hands out the next cleared line, keeping its old storage. Growing line_store can move its
  // elements, so a reference from an earlier call must not be used after a new one.
  auto next_line = [&]() -> std::u32string& {
    if (line_count == line_store.size()) line_store.emplace_back();
    std::u32string& l = line_store[line_count++];
    l.clear();
    return l;
  };
  if (flags & kTextSingleLine) {
    std::u32string& one = next_line();
    for (char32_t c : all)
      if (c != U'\n' && c != U'\r') one += c;
  } else {
    std::u32string* cur = &next_line();
    auto flush = [&] { cur = &next_line(); };
    for (size_t i = 0; i < all.size(); ++i) {
      char32_t c = all[i];
      // A "\r\n" pair counts as one break, and a lone "\r" also ends a line. Text that ends in a
      // break gets an empty last line, which counts towards the height.
      if (c == U'\r') {
        if (i + 1 < all.size() && all[i + 1] == U'\n') ++i;
        flush();
        continue;
      }
      if (c == U'\n') { flush(); continue; }
      *cur += c;
    }
    if (flags & kTextWordBreak) {
      // Wrapped lines are gathered apart, since writing them into line_store now would overwrite
      // lines not yet read.
      std::vector<std::u32string> wrapped;
      for (size_t li = 0; li < line_count; ++li) {
        const std::u32string& l = line_store[li];
        std::u32string rest = l;
        while (!rest.empty() && LineWidth(rest) > max_w) {
          // Longest prefix that fits and ends at a break opportunity.
          size_t cut = 0;
          int w = 0;
          for (size_t i = 0; i < rest.size(); ++i) {
            w += font_->impl().GetGlyph(rest[i]).advance;
            if (w > max_w) break;
            if (CanBreakBefore(rest, i + 1) || i + 1 == rest.size()) cut = i + 1;
          }
          if (cut == 0) {
            // A word wider than the box stays whole, as it would in the original.
            cut = 1;
            while (cut < rest.size() && !CanBreakBefore(rest, cut)) ++cut;
          }
          std::u32string head = rest.substr(0, cut);
          while (!head.empty() && head.back() == U' ') head.pop_back();
          wrapped.push_back(head);
          size_t skip = cut;
          while (skip < rest.size() && rest[skip] == U' ') ++skip;
          rest = rest.substr(skip);
        }
        // A line that was empty from the start is kept, but one used up by skipping spaces adds no
        // blank line.
        if (!rest.empty() || l.empty()) wrapped.push_back(rest);
      }
      line_count = 0;
      for (std::u32string& w : wrapped) next_line() = std::move(w);
    }
  }
  const auto lines = std::span(line_store.data(), line_count);

  const int total_h = line_h * static_cast<int>(lines.size());
  int top = rect->top;
  if (flags & kTextSingleLine) {
    // Vertical placement applies to single lines only: a 16-high line in a box of height 40 starts
    // 12 below its top.
    if (flags & kTextVCenter) top = rect->top + (rect->Height() - line_h) / 2;
    else if (flags & kTextBottom) top = rect->bottom - line_h;
  }

  // Measuring draws nothing and moves only the right and bottom edges; the width may come out
  // above the original when a word could not be broken.
  if (flags & kTextCalcRect) {
    int w = 0;
    for (const auto& l : lines) w = std::max(w, LineWidth(l));
    rect->right = rect->left + w;
    rect->bottom = rect->top + total_h;
    return total_h;
  }

  // Without a clip rectangle, DrawLine still limits itself to the surface.
  const Rect* clip = (flags & kTextNoClip) ? nullptr : rect;
  int y = top;
  for (const auto& l : lines) {
    int w = LineWidth(l);
    int x = rect->left;
    // For a line wider than the box the offset is negative, so it overhangs both sides evenly.
    if (flags & kTextCenter) x = rect->left + (max_w - w) / 2;
    else if (flags & kTextRight) x = rect->right - w;
    DrawLine(l, x, y, clip);
    y += line_h;
  }
  // For a centred or bottom line the result runs from the box's top to the text's lower edge: 12 +
  // 16 = 28 in the case above.
  if ((flags & kTextSingleLine) && (flags & (kTextVCenter | kTextBottom))) return top - rect->top + line_h;
  return total_h;
}

}  // namespace platform
