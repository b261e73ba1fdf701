/*
 * Opens fonts through SDL_ttf on demand and measures and wraps text with them. Every measurement
 * goes through Get, which caches faces in one shared FontState, and Measure builds on Lines, which
 * builds on LineWidth. When no face can be opened, widths and heights come out as 0, so text is
 * split at newlines but not wrapped. The cache has no locking, so calls must not overlap between
 * threads.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The arrays are indexed 0 for regular and 1 for bold. The outline is part of the faces key
// because SDL_ttf sets it on the face itself, so outlined and plain text need separate faces.
struct FontState {
  bool ttfUp = false;
  std::string files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  bool reported[2] = {false, false};
  std::map<std::tuple<bool, int, int>, TTF_Font*> faces;
};
FontState& State() {
  static FontState s;
  return s;
}

// Length of the UTF-8 sequence that starts with byte c (1 for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Fills current character by character, moving it to out whenever the next character would pass
// maxWidth. The unfinished remainder stays in current so that following words can join it. A
// character wider than maxWidth still gets a line of its own, which guarantees progress.
void SplitLongWord(const std::string& word, int size, bool bold, float maxWidth, std::vector<std::string>& out,
                   std::string& current) {
  for (size_t i = 0; i < word.size();) {
    // The minimum keeps a sequence cut short at the end of the word from running past it.
    size_t n = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = current + word.substr(i, n);
    if (!current.empty() && Font::LineWidth(next, size, bold) > maxWidth) {
      out.push_back(current);
      current = word.substr(i, n);
    } else {
      current = std::move(next);
    }
    i += n;
  }
}

}  // namespace

TTF_Font* Font::Get(int pixelSize, bool bold, int outlinePx) {
  FontState& s = State();
  // Clamping before the key is built lets sizes 512 and 600 share one face.
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  outlinePx = std::max(0, outlinePx);
  auto key = std::make_tuple(bold, pixelSize, outlinePx);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  if (!s.ttfUp) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("Font system could not start: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfUp = true;
  }
  int which = bold ? 1 : 0;
  TTF_Font* f = TTF_OpenFont(s.files[which].c_str(), pixelSize);
  if (!f) {
    // A failed open is not cached, so each later call tries again; the flag keeps the log to one
    // message per file.
    if (!s.reported[which]) {
      s.reported[which] = true;
      Log::Error("Font could not be opened: " + s.files[which] + " (" + TTF_GetError() + ")");
    }
    return nullptr;
  }
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  s.faces.emplace(key, f);
  return f;
}

int Font::LineWidth(std::string_view line, int pixelSize, bool bold) {
  if (line.empty()) return 0;
  TTF_Font* f = Get(pixelSize, bold);
  if (!f) return 0;
  // SDL_ttf needs a null-terminated string, which a string_view does not promise.
  std::string text(line);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::LineHeight(int pixelSize, bool bold) {
  TTF_Font* f = Get(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : 0;
}

std::vector<std::string> Font::Lines(std::string_view text, int pixelSize, bool bold, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= lets an empty last line through: "a\n" gives "a" and "", and empty text gives one empty
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || LineWidth(para, pixelSize, bold) <= maxWidth) {
      out.emplace_back(para);
    } else {
      std::string current;
      size_t i = 0;
      while (i < para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        std::string word(para.substr(i, sp - i));
        // Words are added greedily while the line fits. The space at a break belongs to neither
        // line.
        std::string candidate = current.empty() ? word : current + " " + word;
        if (LineWidth(candidate, pixelSize, bold) <= maxWidth) {
          current = std::move(candidate);
        } else {
          if (!current.empty()) out.push_back(current);
          current.clear();
          if (LineWidth(word, pixelSize, bold) <= maxWidth) current = word;
          else SplitLongWord(word, pixelSize, bold, maxWidth, out, current);
        }
        i = sp + 1;
      }
      out.push_back(current);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

Vec2 Font::Measure(std::string_view text, int pixelSize, bool bold, float maxWidth, float lineSpacing) {
  if (text.empty()) return {};
  auto lines = Lines(text, pixelSize, bold, maxWidth);
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, LineWidth(l, pixelSize, bold));
  // Three lines with a line height of 20 and lineSpacing 1.5 measure 90 pixels high.
  float h = static_cast<float>(LineHeight(pixelSize, bold)) * lineSpacing * static_cast<float>(lines.size());
  return {static_cast<float>(widest), h};
}

void Font::SetFontFiles(std::string regular, std::string bold) {
  // The cache key does not contain the path, so faces of the old files would still be returned if
  // they were not closed first.
  CloseAll();
  FontState& s = State();
  s.files[0] = std::move(regular);
  s.files[1] = std::move(bold);
  s.reported[0] = s.reported[1] = false;
}

void Font::CloseAll() {
  FontState& s = State();
  // Faces must be closed before TTF_Quit. Pointers obtained from Get are invalid afterwards, and
  // the next Get starts SDL_ttf again.
  for (auto& [key, f] : s.faces) TTF_CloseFont(f);
  s.faces.clear();
  if (s.ttfUp) {
    TTF_Quit();
    s.ttfUp = false;
  }
}

}  // namespace engine
