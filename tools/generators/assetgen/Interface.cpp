// Interface pictures: everything under Textures/UI, which the game loads as one pool by name.

#include <cmath>
#include <functional>
#include <string>

#include "Art.h"
#include "Shapes.h"

namespace assetgen {

namespace {

constexpr float kS = 128;
// Centre of a 128-pixel icon, on both axes.
constexpr float kC = 64;
const std::string kDir = "Textures/UI/";

// Text style of the lettering on icons. Height and fill vary; the ink outline keeps its width of 4
// at each height, so small text looks heavier.
TextStyle Label(float height, Rgba fill = Hex(0xFFFFFF))
{
    TextStyle t;
    t.height = height;
    t.fill = fill;
    t.outline = Hex(kInk);
    t.outlineWidth = 4;
    return t;
}

// One symbol, flat fill with the shared dark outline.
Image Symbol(const Sdf& shape, Rgba fill, float outline = 5)
{
    Image img = NewImage(128, 128);
    img.FillOutlined(shape, fill, Hex(kInk), outline);
    return img;
}

// Does the same for a gradient. The type of the fill picks the overload: Hex gives a colour and
// lands in the one above, Vertical gives a Paint and lands here. Keep the two bodies alike.
Image Symbol(const Sdf& shape, const Paint& fill, float outline = 5)
{
    Image img = NewImage(128, 128);
    img.FillOutlined(shape, fill, Hex(kInk), outline);
    return img;
}

// The gradient is fixed to the picture, not to the shape. Its span of 8 to 120 fits a shape of
// size 56 centred at 64. A smaller or shifted shape shows just a part of it: the iron blocks, at y
// 64 to 100, run from 50 to about 82 percent of the way between the colours.
Paint Vertical(uint32_t top, uint32_t bottom) { return VerticalGradient(8, Hex(top), 120, Hex(bottom)); }

// Takes half sizes, as Box does. The shading is tied to the brick's own top and bottom, so a brick
// looks the same wherever it sits: with cy 98 and hh 14 the gradient runs from y 84 to 112. The
// corner radius also follows the height.
void MiniBrick(Image& img, float cx, float cy, float hw, float hh, Rgba c)
{
    img.FillOutlined(Box(cx, cy, hw, hh, hh * 0.35f), VerticalGradient(cy - hh, Shade(c, 0.15f), cy + hh, Shade(c, -0.15f)), Hex(kInk), 3.5f);
}

// Buttons and panels are plain rounded rectangles with a lower lip, made to be 9-sliced.
Image Button(int w, int h, float radius, Rgba c)
{
    Image img = NewImage(w, h);
    float cx = w * 0.5f, cy = h * 0.5f;
    img.Fill(Box(cx, cy, cx - 2, cy - 2, radius), Shade(c, -0.35f));
    img.Fill(Box(cx, cy - 4, cx - 6, cy - 8, radius - 4), VerticalGradient(4, Shade(c, 0.18f), static_cast<float>(h), Shade(c, -0.08f)));
    // The highlight's half width is the button's less the radius, so it stops where the corners
    // begin: x 34 to 158 for a width of 192 and a radius of 34.
    img.Fill(Box(cx, 14, cx - radius, 4, 4), WithAlpha(Hex(0xFFFFFF), 0.35f));
    return img;
}

// The border is a full box with the fill laid over it, inset by the border's width. Taking that
// width off the radius as well keeps both corners concentric, so the border is equally thick
// around them. The border must be thinner than the radius.
Image Panel(int size, float radius, Rgba fill, Rgba border, float borderWidth)
{
    Image img = NewImage(size, size);
    float c = size * 0.5f;
    img.Fill(Box(c, c, c - 1, c - 1, radius), border);
    img.Fill(Box(c, c, c - 1 - borderWidth, c - 1 - borderWidth, radius - borderWidth), fill);
    return img;
}

// The gradient starts up and left of the centre, as if lit from there. Its reach of 1.6 r is just
// enough for the far side of the ball, about 1.57 r away: for r = 30 that is 47 of 48 pixels.
void Ball(Image& img, float cx, float cy, float r) { img.FillOutlined(Circle(cx, cy, r), RadialGradient(cx - r * 0.4f, cy - r * 0.4f, r * 1.6f, Hex(0xFFFFFF), Hex(0xB0BEC5)), Hex(kInk), 3.5f); }

}  // namespace

// Each block paints one or a few pictures from back to front and stores them through put. Some are
// composed from pictures already held by the same Output, under Textures/Game/Prop,
// Textures/Game/Ball and Textures/Game/Effect, so those must be generated first.
void GenerateInterface(Output& out, const Font& font)
{
    Rgba ink = Hex(kInk);
    // Adds the interface folder to the name. The result of Picture is dropped here, because Output
    // counts its failures itself. A slice above 0 is given for the pictures meant for 9-slicing
    // and goes into the manifest.
    auto put = [&](const std::string& name, const Image& img, const std::string& role, int slice = 0) {
        out.Picture(kDir + name, img, role, slice);
    };

    // Reward and prop icons, by the names the reward kinds use.
    {
        Image img = NewImage(128, 128);
        DrawGem(img, kC, kC + 4, 56, Hex(0x40C4FF));
        put("icon_diamond_medium", img, "diamonds (reward kind 1)");
    }
    {
        Image img = NewImage(128, 128);
        MiniBrick(img, kC, kC + 14, 50, 34, Hex(0xFF9D45));
        // The dividing bar spans y 38 to 118 and the brick y 44 to 112, so the cut sticks out by 6
        // at both ends. The text is drawn after it and stays readable.
        img.Fill(Box(kC, kC + 14, 3, 40), ink);
        DrawText(img, font, "1/2", kC, kC + 14, Label(40));
        DrawRocket(img, kC + 38, kC - 36, 22, -40);
        put("Icon_plane_small", img, "bricks-cut prop: halves brick numbers (reward kind 2)");
    }
    {
        Image img = NewImage(128, 128);
        // Takes palette entries 0, 4 and 8; the move-up icon further down takes 2, 5 and 8. The
        // palette therefore needs at least nine colours.
        for (int i = 0; i < 3; ++i) MiniBrick(img, 26 + i * 38.0f, 98, 16, 14, Hex(kBrickPalette[i * 4]));
        // Painted after the bricks so that the yellow line runs across them, from x 2 to 126.
        img.Fill(Box(kC, 98, 62, 4, 2), WithAlpha(Hex(0xFFEB3B), 0.95f));
        img.FillOutlined(PlaneShape(kC, 46, 40), Hex(0xFFFFFF), ink, 4);
        put("Icon_flat_small", img, "row-cut prop: breaks the bottom bricks (reward kind 3)");
    }
    {
        Image img = NewImage(128, 128);
        Ball(img, 46, 50, 30);
        DrawText(img, font, "+50", 80, 92, Label(42, Hex(0x76FF03)));
        put("icon_addball_small", img, "add-balls prop: 50 more balls (reward kind 4)");
    }
    {
        Image img = NewImage(128, 128);
        // The ring goes under the ball and is wider, 40 against 28, so it shows as a halo for the
        // second life.
        img.Fill(Ring(54, 54, 40, 7), WithAlpha(Hex(0x4DD0E1), 0.95f));
        Ball(img, 54, 54, 28);
        DrawText(img, font, "x2", 88, 96, Label(42, Hex(0xFF80AB)));
        put("icon_bouncex2_small", img, "ball-life prop: every ball gets a second life (reward kind 5)");
    }
    {
        Image img = NewImage(128, 128);
        for (int i = 0; i < 3; ++i) {
            // Centres at 24, 64 and 104 with half widths of 18 leave 4 pixels between the blocks.
            float x = 24 + i * 40.0f;
            img.FillOutlined(Box(x, 82, 18, 18, 5), Vertical(0xCFD8DC, 0x78909C), ink, 3.5f);
            // The two rivets sit 9 pixels from the block's centre in opposite corners, upper left
            // and lower right.
            img.Fill(Circle(x - 9, 73, 2.5f), Hex(0x455A64));
            img.Fill(Circle(x + 9, 91, 2.5f), Hex(0x455A64));
        }
        img.FillOutlined(ArrowUpShape(kC, 36, 26), Hex(0xFFFFFF), ink, 4);
        put("Icon_iron_small", img, "add-iron prop: an iron line under the bricks (reward kind 6)");
    }
    {
        Image img = NewImage(128, 128);
        DrawDice(img, kC, kC, 56);
        put("img_dice_small", img, "random-prop prop (reward kind 7)");
    }
    {
        Image img = NewImage(128, 128);
        // The dots climb from (24, 110) to (60, 66), towards the crosshair, which is painted after
        // them and lies over the end of the trail.
        for (int i = 0; i < 5; ++i) img.Fill(Circle(24 + i * 9.0f, 110 - i * 11.0f, 4.5f), Hex(0xFFFFFF));
        img.FillOutlined(CrosshairShape(78, 52, 44), Hex(0xFF5252), ink, 4);
        put("Img_AimProp_small", img, "super-aim prop (reward kind 8)");
    }
    {
        Image img = NewImage(128, 128);
        for (int i = 0; i < 3; ++i) MiniBrick(img, 26 + i * 38.0f, 36, 16, 14, Hex(kBrickPalette[2 + i * 3]));
        img.FillOutlined(ArrowUpShape(kC, 86, 36), Vertical(0x69F0AE, 0x00C853), ink, 4);
        put("Icon_time_small", img, "move-up prop: bricks go up one line (reward kind 9)");
    }
    {
        Image img = Symbol(HeartShape(kC, kC, 56), Vertical(0xFF6B81, 0xE53950));
        img.Fill(Circle(40, 42, 9), WithAlpha(Hex(0xFFFFFF), 0.6f));
        put("Icon_Physic_small", img, "lives (reward kind 10)");
    }

    // General icons.
    put("icon_heart", out.Find(kDir + "Icon_Physic_small"), "life");
    {
        Image img = Symbol(StarShape(kC, kC, 60), Vertical(0xFFE57F, 0xFFB300));
        put("icon_star", img, "star, earned");
        // Same shape and size as the earned star, so one can be laid over the other or swapped for
        // it.
        put("icon_star_empty", Symbol(StarShape(kC, kC, 60), Hex(0x90A4AE)), "star, not earned");
    }
    {
        Image img = NewImage(128, 128);
        // The shackle comes first so that the body covers its lower ends. The open lock below
        // repeats the same order and geometry.
        img.FillOutlined(LockShackle(kC, kC, 56, false), Hex(0xB0BEC5), ink, 5);
        img.FillOutlined(LockBody(kC, kC, 56), Vertical(0xFFD54F, 0xFFA000), ink, 5);
        img.Fill(Keyhole(kC, kC, 56), ink);
        put("icon_lock", img, "locked");
        Image open = NewImage(128, 128);
        open.FillOutlined(LockShackle(kC, kC, 56, true), Hex(0xB0BEC5), ink, 5);
        open.FillOutlined(LockBody(kC, kC, 56), Vertical(0x9CCC65, 0x558B2F), ink, 5);
        open.Fill(Keyhole(kC, kC, 56), ink);
        put("icon_unlock", open, "unlocked");
    }
    put("icon_settings", Symbol(GearShape(kC, kC, 58), Vertical(0xECEFF1, 0xB0BEC5)), "settings");
    for (bool on : {true, false}) {
        Image s = NewImage(128, 128);
        // The speaker sits 8 pixels left of centre to make room for the waves or the cross on its
        // right.
        s.FillOutlined(SpeakerShape(kC - 8, kC, 58), Hex(0xFFFFFF), ink, 5);
        if (on) {
            s.FillOutlined(SpeakerWaves(kC - 8, kC, 58), Hex(0xFFFFFF), ink, 5);
        } else {
            s.FillOutlined(CrossShape(kC + 36, kC, 22, 0.2f), Hex(0xFF5252), ink, 4);
        }
        put(on ? "icon_sound_on" : "icon_sound_off", s, on ? "sound effects on" : "sound effects off");
        Image m = NewImage(128, 128);
        m.FillOutlined(NoteShape(kC, kC, 54), Hex(0xFFFFFF), ink, 5);
        // The slash is laid over the complete note, so both music icons have the note in the same
        // place.
        if (!on) m.FillOutlined(SlashShape(kC, kC, 58, 0.09f), Hex(0xFF5252), ink, 4);
        put(on ? "icon_music_on" : "icon_music_off", m, on ? "music on" : "music off");
    }
    put("icon_close", Symbol(CrossShape(kC, kC, 56, 0.16f), Hex(0xFFFFFF)), "close");
    put("icon_back", Symbol(BackArrowShape(kC, kC, 56), Hex(0xFFFFFF)), "back");
    put("icon_play", Symbol(PlayShape(kC, kC, 56), Hex(0xFFFFFF)), "play");
    put("icon_pause", Symbol(PauseShape(kC, kC, 52), Hex(0xFFFFFF)), "pause");
    {
        Image img = Symbol(CameraShape(kC, kC, 58), Vertical(0xFF8A80, 0xE53935));
        img.Fill(PlayShape(kC - 12, kC, 20), Hex(0xFFFFFF));
        put("icon_video", img, "watch a rewarded video");
    }
    {
        Image img = NewImage(128, 128);
        DrawGiftBox(img, kC, kC + 6, 54, Hex(0xEC407A), Hex(0xFFD54F), false);
        put("icon_gift", img, "gift");
    }
    {
        Image img = NewImage(128, 128);
        // The board spans y 18 to 122, and the clip is painted over its top edge. The three rows
        // at y 44, 68 and 92 fit below the clip.
        img.FillOutlined(Box(kC, kC + 6, 40, 52, 8), Hex(0xFFF8E1), ink, 5);
        img.FillOutlined(Box(kC, 16, 18, 8, 4), Hex(0x8D6E63), ink, 4);
        for (int i = 0; i < 3; ++i) {
            float y = 44 + i * 24.0f;
            img.Fill(CheckShape(44, y, 10, 0.22f), Hex(0x43A047));
            img.Fill(Box(76, y, 18, 3.5f, 2), Hex(0x90A4AE));
        }
        put("icon_quest", img, "quests");
    }
    {
        Image img = NewImage(128, 128);
        // The handle is painted before the bag, which covers its ends.
        img.FillOutlined(BagHandle(kC, kC, 56), Hex(0x6D4C41), ink, 4);
        img.FillOutlined(BagShape(kC, kC, 56), Vertical(0xFFB74D, 0xF57C00), ink, 5);
        DrawGem(img, kC, kC + 20, 18, Hex(0x40C4FF));
        put("icon_store", img, "store");
    }
    {
        Image img = NewImage(128, 128);
        // A white disc under the wedges keeps any thin seam between two neighbours from being
        // transparent.
        img.Fill(Circle(kC, kC, 50), Hex(0xFFFFFF));
        for (int i = 0; i < 6; ++i) {
            // Subtracting the sine for y turns the angles anticlockwise, since y grows downwards.
            // Each wedge is a triangle reaching 90 pixels out. Its straight far side comes no
            // closer than 90 * cos(30), about 78, so it covers its whole share of the disc before
            // the intersection trims it to 50.
            float a0 = i * 60.0f * 3.14159265f / 180, a1 = (i + 1) * 60.0f * 3.14159265f / 180;
            const uint32_t cols[6] = {0xF44336, 0xFFC107, 0x4CAF50, 0x03A9F4, 0x9C27B0, 0xFF9800};
            img.Fill(Intersect(Circle(kC, kC, 50), Polygon({{kC, kC}, {kC + std::cos(a0) * 90, kC - std::sin(a0) * 90}, {kC + std::cos(a1) * 90, kC - std::sin(a1) * 90}})),
                     Hex(cols[i]));
        }
        // Shading goes over the finished wedges, light at the upper left and dark towards the
        // lower right, which makes the flat disc look round. The ring comes last, over the disc's
        // edge.
        img.Fill(Circle(kC, kC, 50), RadialGradient(kC - 18, kC - 18, 84, WithAlpha(Hex(0xFFFFFF), 0.3f), WithAlpha(Hex(0x000000), 0.25f)));
        img.Fill(Ring(kC, kC, 52, 5), ink);
        put("icon_skin", img, "ball skins");
    }
    put("icon_home", Symbol(HomeShape(kC, kC, 58), Vertical(0xFFFFFF, 0xCFD8DC)), "home");
    put("icon_retry", Symbol(RetryShape(kC, kC, 58), Hex(0xFFFFFF)), "retry");
    put("icon_check", Symbol(CheckShape(kC, kC, 56, 0.15f), Hex(0x76FF03)), "done, selected");
    put("icon_hand", Symbol(HandShape(kC, kC, 58), Hex(0xFFE0B2)), "guide hand pointing up");
    put("icon_help", Symbol(QuestionShape(kC, kC, 58), Hex(0xFFFFFF)), "how to play");
    put("icon_arrow", Symbol(Rotate(ArrowUpShape(kC, kC, 56), kC, kC, -90), Hex(0xFFFFFF)), "arrow pointing right (guide, next)");
    put("icon_plus", Symbol(PlusShape(kC, kC, 56, 0.17f), Hex(0x76FF03)), "add more");
    {
        Image img = NewImage(128, 128);
        Ball(img, kC, 34, 22);
        // The arrow is turned about its own centre at y 86, not the icon's, so it points down
        // without leaving its place under the ball.
        img.FillOutlined(Rotate(ArrowUpShape(kC, 86, 34), kC, 86, 180), Hex(0xFFFFFF), ink, 5);
        put("icon_recall", img, "call the balls back");
    }
    {
        Image img = NewImage(128, 128);
        // Uniting the chevrons first gives them one common outline. Drawn one by one, the second
        // would lay its outline over the first.
        img.FillOutlined(Union(ChevronShape(kC - 20, kC, 48, 0.16f), ChevronShape(kC + 18, kC, 48, 0.16f)), Hex(0xFFFFFF), ink, 5);
        put("icon_speed", img, "double speed");
    }
    {
        Image img = NewImage(128, 128);
        img.FillOutlined(Box(kC, kC + 6, 50, 46, 10), Hex(0xFFFFFF), ink, 5);
        // The red header is a strip from y 14 to 42 cut by the page, which starts at y 24. What
        // remains is y 24 to 42, with the page's rounded upper corners.
        img.Fill(Intersect(Box(kC, kC + 6, 50, 46, 10), Box(kC, 28, 50, 14)), Hex(0xEF5350));
        img.FillOutlined(Box(kC - 24, 16, 5, 12, 4), Hex(0xB0BEC5), ink, 3);
        img.FillOutlined(Box(kC + 24, 16, 5, 12, 4), Hex(0xB0BEC5), ink, 3);
        DrawText(img, font, "7", kC, kC + 22, Label(44, Hex(0xEF5350)));
        put("icon_calendar", img, "daily login reward");
    }
    {
        Image img = NewImage(128, 128);
        for (int i = 0; i < 8; ++i) {
            // Built like the ball skin's wedges, with 45 degrees each. The number of wedges must
            // stay even: the colours alternate, and with an odd number the first and last would
            // match.
            float a0 = i * 45.0f * 3.14159265f / 180, a1 = (i + 1) * 45.0f * 3.14159265f / 180;
            img.Fill(Intersect(Circle(kC, kC + 4, 52), Polygon({{kC, kC + 4}, {kC + std::cos(a0) * 90, kC + 4 - std::sin(a0) * 90}, {kC + std::cos(a1) * 90, kC + 4 - std::sin(a1) * 90}})),
                     Hex(i % 2 ? 0xFFCA28 : 0xEF5350));
        }
        img.Fill(Ring(kC, kC + 4, 53, 6), ink);
        img.FillOutlined(Circle(kC, kC + 4, 9), Hex(0xFFFFFF), ink, 3);
        // The wheel's top is at y 16 and the pointer's tip at y 22, so the pointer has to be
        // painted after the wheel and its rim to overlap them.
        img.FillOutlined(Polygon({{kC - 10, 2}, {kC + 10, 2}, {kC, 22}}), Hex(0xFFFFFF), ink, 3);
        put("icon_wheel", img, "daily draw");
    }
    {
        Image img = Symbol(Grow(Polygon({{14, 100}, {24, 40}, {46, 70}, {kC, 26}, {82, 70}, {104, 40}, {114, 100}}), 3), Vertical(0xFFE57F, 0xFFA000));
        put("icon_crown", img, "subscriber, best");
    }
    // The lambda is called on the spot and hands put its finished image; the same form is used for
    // the bomb and the rocket below.
    put("icon_ball", [&] {
        Image img = NewImage(128, 128);
        Ball(img, kC, kC, 46);
        return img;
    }(), "balls");
    put("icon_lightning", Symbol(BoltShape(kC, kC, 58), Vertical(0xFFF176, 0xFFC107)), "lightning");
    put("icon_bomb", [&] {
        Image img = NewImage(128, 128);
        DrawBomb(img, kC, kC + 6, 54);
        return img;
    }(), "bomb");
    put("icon_rocket", [&] {
        Image img = NewImage(128, 128);
        DrawRocket(img, kC, kC, 56, -30);
        return img;
    }(), "rocket");
    put("icon_ice", Symbol(SnowflakeShape(kC, kC, 58), Hex(0xB3E5FC), 4), "ice");

    // Gift pictures of the in-level gift pop-up, by gift number.
    {
        // The gift number indexes both tables. A filled entry in props names a prop picture to
        // copy; an empty one sends the gift to the switch below. A new gift needs an entry in both
        // tables and a higher loop bound, or it is not generated.
        const char* props[17] = {"", "AddBallTwo", "AddBallThree", "AddBallFour", "", "AddBoomBallThree", "AddBoomBallPower", "AddBoomBall",
                                 "AddLaserColumnBall", "AddLaserCrossBall", "AddLaserRowBall", "", "", "", "", "", "AddBallAround"};
        const char* names[17] = {"50 Balls", "Senior Ball-Two", "Senior Ball-Three", "Senior Ball-Four", "Portal", "Senior Ball-Boom Three",
                                 "Senior Ball-Boom Power", "Senior Ball-Boom", "Vertical Laser Ball", "Cross Laser Ball", "Horizontal Laser Ball",
                                 "Snow Ball", "Bomb Line", "Traversable Wall", "Clear up", "Random Props", "Senior Ball"};
        for (int g = 0; g < 17; ++g) {
            Image img = NewImage(160, 160);
            if (props[g][0] != 0) {
                // A scale of 1.25 makes a 128-pixel prop fill the 160-pixel gift picture.
                img.Draw(out.Find(std::string("Textures/Game/Prop/") + props[g]), 0, 0, 1.25f);
            } else {
                switch (g) {
                case 0:
                    // Integer division gives the row and the remainder the column, with odd balls
                    // 6 lower for a loose heap: i = 1 lands at (80, 66), i = 3 at (40, 102). The
                    // number is drawn afterwards, over the second row.
                    for (int i = 0; i < 5; ++i) Ball(img, 40 + (i % 3) * 40.0f, 60 + (i / 3) * 36.0f + (i % 2) * 6.0f, 20);
                    DrawText(img, font, "50", 80, 120, Label(56, Hex(0x76FF03)));
                    break;
                case 4:
                    // The exit is drawn second and overlaps the entrance.
                    img.Draw(out.Find("Textures/Game/Prop/BlackholeCrossEnter"), 0, 20, 0.8f);
                    img.Draw(out.Find("Textures/Game/Prop/BlackholeCrossExit"), 58, 36, 0.8f);
                    break;
                case 11: img.Draw(out.Find("Textures/Game/Ball/Snow"), 0, 0, 1.25f); break;
                case 12:
                    for (int i = 0; i < 3; ++i) DrawBomb(img, 32 + i * 48.0f, 96, 24);
                    img.Fill(Box(80, 132, 72, 5, 3), Hex(0xFFEB3B));
                    break;
                // The negative x leaves the first 96 pixels of the scaled wall outside the
                // picture, so a middle stretch of it is seen.
                case 13: img.Draw(out.Find("Textures/Game/Prop/CrossWall"), -96, 64, 0.69f); img.FillOutlined(ArrowUpShape(80, 60, 40), Hex(0xFFFFFF), ink, 4); break;
                // At 0.62 the 128 by 256 rocket becomes about 79 by 159. Starting at x 40 it is
                // centred on 80 and just fits the height of 160.
                case 14: img.Draw(out.Find("Textures/Game/Effect/RocketBig"), 40, 0, 0.62f); break;
                // Gift 15 is the one number that ends here: it has no prop picture and no case of
                // its own.
                default: DrawDice(img, 80, 80, 62); break;
                }
            }
            // Pads to two digits, giving gift_07 and gift_16, so the names sort in number order.
            std::string n = (g < 10 ? "0" : "") + std::to_string(g);
            put("gift_" + n, img, std::string("in-level gift ") + std::to_string(g) + ": " + names[g]);
        }
    }

    // Buttons, panels and bars, sliced by the game.
    const struct {
        const char* name;
        uint32_t colour;
    } buttons[] = {{"btn_green", 0x43A047}, {"btn_blue", 0x1E88E5}, {"btn_orange", 0xFB8C00}, {"btn_red", 0xE53935},
                   {"btn_purple", 0x8E24AA}, {"btn_yellow", 0xFDD835}, {"btn_gray", 0x90A4AE}};
    for (const auto& b : buttons) {
        // The slice of 40 must cover the whole corner: a margin of 2 plus the radius of 34 makes
        // 36. A smaller slice would stretch the curves.
        put(b.name, Button(192, 96, 34, Hex(b.colour)), std::string(b.name + 4) + " button; 9-slice", 40);
        Image round = NewImage(128, 128);
        Rgba c = Hex(b.colour);
        // The disc version of Button's lip: dark from y 2 to 126, face from y 4 to 116, again 2
        // pixels above and 10 below.
        round.Fill(Circle(kC, kC, 62), Shade(c, -0.35f));
        round.Fill(Circle(kC, kC - 4, 56), VerticalGradient(8, Shade(c, 0.18f), 120, Shade(c, -0.08f)));
        round.Fill(Box(kC, 22, 24, 4, 4), WithAlpha(Hex(0xFFFFFF), 0.35f));
        put(std::string(b.name) + "_round", round, std::string("round ") + (b.name + 4) + " button for an icon");
    }
    // The slice has to exceed the corner radius plus the margin of 1: 41 here against 56, and 33
    // against 48 for the frame. A larger radius needs a larger slice.
    put("panel_white", Panel(160, 40, Hex(0xFFFFFF), Hex(0xCFD8DC), 4), "dialog panel, light; 9-slice", 56);
    put("panel_blue", Panel(160, 40, Hex(0x3949AB), Hex(0x1A237E), 6), "dialog panel, blue; 9-slice", 56);
    put("panel_dark", Panel(160, 40, WithAlpha(Hex(0x1B1F3B), 0.88f), WithAlpha(Hex(0x0D1024), 0.95f), 4), "dark translucent panel; 9-slice", 56);
    put("panel_frame", Panel(160, 32, WithAlpha(Hex(0xFFFFFF), 0.08f), Hex(0xFFD54F), 6), "highlight frame; 9-slice", 48);
    put("panel_header", Button(256, 96, 24, Hex(0xEC407A)), "dialog title ribbon; 9-slice", 40);
    {
        Image back = NewImage(128, 40);
        // The inner groove has the same box as the two fills below, so a fill laid over the track
        // covers the groove and leaves its 4-pixel rim visible. Change the three boxes together.
        back.Fill(Box(64, 20, 62, 18, 18), Hex(0x0D1024));
        back.Fill(Box(64, 20, 58, 14, 14), Hex(0x37474F));
        put("bar_back", back, "progress bar track; 9-slice", 18);
        Image fill = NewImage(128, 40);
        fill.Fill(Box(64, 20, 58, 14, 14), VerticalGradient(6, Hex(0xB2FF59), 34, Hex(0x64DD17)));
        fill.Fill(Box(64, 13, 50, 3, 3), WithAlpha(Hex(0xFFFFFF), 0.5f));
        put("bar_fill", fill, "progress bar fill, green; 9-slice", 18);
        Image gold = NewImage(128, 40);
        gold.Fill(Box(64, 20, 58, 14, 14), VerticalGradient(6, Hex(0xFFE57F), 34, Hex(0xFFA000)));
        gold.Fill(Box(64, 13, 50, 3, 3), WithAlpha(Hex(0xFFFFFF), 0.5f));
        put("bar_fill_gold", gold, "progress bar fill, gold (score and stars); 9-slice", 18);
    }
    for (bool on : {true, false}) {
        Image t = NewImage(128, 64);
        t.Fill(Box(64, 32, 62, 30, 30), on ? Hex(0x43A047) : Hex(0x78909C));
        // The knob sits 30 pixels right or left of the middle, at x 94 or 34, and its rim is a
        // darker shade of the track's colour.
        t.FillOutlined(Circle(on ? 94.0f : 34.0f, 32, 24), Hex(0xFFFFFF), Shade(on ? Hex(0x43A047) : Hex(0x78909C), -0.35f), 2);
        put(on ? "toggle_on" : "toggle_off", t, on ? "switch, on" : "switch, off");
        Image box = NewImage(64, 64);
        box.FillOutlined(Box(32, 32, 26, 26, 8), Hex(0xFFFFFF), ink, 4);
        if (on) box.Fill(CheckShape(32, 32, 22, 0.2f), Hex(0x43A047));
        put(on ? "checkbox_on" : "checkbox_off", box, on ? "check box, ticked" : "check box, empty");
    }
    const struct {
        const char* name;
        uint32_t top, bottom;
        const char* role;
    } tiles[] = {{"tile_level_open", 0x4FC3F7, 0x0288D1, "level map tile, open"},
                 {"tile_level_done", 0xFFD54F, 0xFF8F00, "level map tile, finished"},
                 {"tile_level_locked", 0xB0BEC5, 0x607D8B, "level map tile, locked"},
                 {"tile_level_bonus", 0xF48FB1, 0xD81B60, "level map tile frame of a bonus level"}};
    for (const auto& t : tiles) {
        Image img = NewImage(128, 128);
        // The dark disc is 2 larger and 3 lower than the face. At the top the face covers it, at y
        // 8 against 9; at the bottom it shows from y 120 to 125 as a lip.
        img.Fill(Circle(kC, kC + 3, 58), Shade(Hex(t.bottom), -0.35f));
        img.Fill(Circle(kC, kC, 56), VerticalGradient(8, Hex(t.top), 120, Hex(t.bottom)));
        img.Fill(Ring(kC, kC, 48, 4), WithAlpha(Hex(0xFFFFFF), 0.6f));
        put(t.name, img, t.role);
    }
    {
        Image white = NewImage(16, 16);
        // Clearing fills each pixel, corners included, so a stretched or tinted copy has no soft
        // edge.
        white.Clear(Hex(0xFFFFFF));
        put("white", white, "plain white, for tinted fills and masks; 9-slice", 4);
        Image circle = NewImage(128, 128);
        circle.Fill(Circle(kC, kC, 63), Hex(0xFFFFFF));
        put("circle", circle, "plain white disc, tinted");
        Image glow = NewImage(128, 128);
        // Fades to nothing at the disc's own radius, so no rim shows; the plain disc above has the
        // same size.
        glow.Fill(Circle(kC, kC, 63), RadialGradient(kC, kC, 63, WithAlpha(Hex(0xFFFFFF), 0.9f), WithAlpha(Hex(0xFFFFFF), 0.0f)));
        put("glow", glow, "soft round glow, tinted");
        Image shadow = NewImage(64, 64);
        shadow.Fill(Box(32, 32, 30, 30, 20), WithAlpha(Hex(0x000000), 0.35f));
        put("shadow", shadow, "soft drop shadow; 9-slice", 24);
    }
    {
        Image bg(360, 640);
        // A solid base under the gradient, so pixels that the box might cover just partly at its
        // edge are still opaque.
        bg.Clear(Hex(0x1B1F3B));
        bg.Fill(Box(180, 320, 180, 320), VerticalGradient(0, Hex(0x283593), 640, Hex(0x120E2E)));
        for (int i = 0; i < 40; ++i) {
            // Each star has its own generator, so changing the number of stars leaves the others
            // where they were. The order of the draws matters: x, y, radius, then alpha.
            // Reordering them would change the whole sky.
            Noise n(static_cast<uint32_t>(1000 + i));
            float x = n.Uniform(0, 360), y = n.Uniform(0, 640), r = n.Uniform(0.8f, 2.2f);
            bg.Fill(Circle(x, y, r), WithAlpha(Hex(0xFFFFFF), n.Uniform(0.25f, 0.7f)));
        }
        put("bg_main", bg, "full-screen background of the menus and the game, stretched");
        Image board(64, 64);
        // Starts fully transparent, so the corners outside the rounded box stay clear. The slice
        // of 20 covers the margin of 1 and the radius of 16.
        board.Clear({0, 0, 0, 0});
        board.Fill(Box(32, 32, 31, 31, 16), WithAlpha(Hex(0x0B0D21), 0.6f));
        put("board_back", board, "board background; 9-slice", 20);
    }
}

}  // namespace assetgen
