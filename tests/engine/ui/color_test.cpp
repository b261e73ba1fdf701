/*
 * Runs the HTML colour parser over a table of accepted and refused strings, then writes a parsed
 * colour back as hex text. Each row goes through the same loop, so a new form needs just another
 * row.
 */
#include <gtest/gtest.h>

#include "engine/ui/ColorUtility.h"

using namespace engine;

namespace {

struct ColorCase {
  const char* text;
  bool ok;
  Color want;
};

// Maps an 8-bit channel to 0..1. The short form #F80 expects B(0x88), 136/255 or about 0.533,
// because each digit is doubled.
constexpr float B(int v) { return v / 255.0f; }

TEST(HtmlColors, ParseTheHtmlFormsAndRefuseEverythingElse) {
  const ColorCase table[] = {
      {"#A9A9A9", true, {B(169), B(169), B(169), 1}},
      {"#51C5C1", true, {B(0x51), B(0xC5), B(0xC1), 1}},
      {"#51c5c1", true, {B(0x51), B(0xC5), B(0xC1), 1}},
      {"#FF000080", true, {1, 0, 0, B(128)}},
      {"#F80", true, {1, B(0x88), 0, 1}},
      {"#F808", true, {1, B(0x88), 0, B(0x88)}},
      {"#000000", true, {0, 0, 0, 1}},
      {"red", true, {1, 0, 0, 1}},
      {"White", true, {1, 1, 1, 1}},
      {"", false, {}},
      {"#", false, {}},
      {"#12", false, {}},
      {"#12345", false, {}},
      {"#1234567", false, {}},
      {"#123456789", false, {}},
      {"#GG0000", false, {}},
      {"51C5C1", false, {}},
      {" #51C5C1", false, {}},
      {"#51C5C1 ", false, {}},
      {"#-1C5C1", false, {}},
      {"notacolor", false, {}},
  };
  for (const auto& c : table) {
    // Four distinct start values let the refused rows show that a failed parse leaves every
    // channel of out as it was.
    Color out{0.25f, 0.5f, 0.75f, 0.125f};
    const Color untouched = out;
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << '"' << c.text << '"';
    Color want = c.ok ? c.want : untouched;
    EXPECT_FLOAT_EQ(out.r, want.r) << c.text;
    EXPECT_FLOAT_EQ(out.g, want.g) << c.text;
    EXPECT_FLOAT_EQ(out.b, want.b) << c.text;
    EXPECT_FLOAT_EQ(out.a, want.a) << c.text;
  }
}

TEST(HtmlColors, WriteBackWhatTheyRead) {
  Color c;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#51C5C180", c));
  // The round trip has to land on the same byte: 0x51 is read as 81/255 and must come back as 51,
  // not 50.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c), "51C5C1");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), "51C5C180");
}

}  // namespace
