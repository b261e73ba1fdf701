// One of every prop kind on one board, drawn: every kind's pictures are in the game and no two
// kinds look alike. The picture is written to the build folder ("prop-showcase.png") to look at.
#include <algorithm>
#include <map>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/MemberManager.h"
#include "tests/pieces/PieceFixture.h"

namespace piecetest {
namespace {

constexpr int kShowColumns = 13;
constexpr int kShowRows = 16;

// Takes the codes from the game's own class names: codes without a name and bricks are left out. A
// new prop code up to 107 therefore joins the test by itself and changes the expected count of 54.
std::vector<int> PropCodes() {
  std::vector<int> codes;
  for (int code = 1; code <= 107; ++code) {
    const std::string_view name = MemberManager::ClassNameOf(code);
    if (name.empty() || name.starts_with("NewBrick")) continue;
    codes.push_back(code);
  }
  return codes;
}

class Showcase : public BoardScene {
 protected:
  // The camera and the renderer are ready before the board scene is built, and TearDown takes them
  // down in the opposite order.
  void SetUp() override {
    engine::Camera::main().Reset();
    engine::Camera::main().SetPixelSize(720, 1280);
    engine::Camera::main().SetBackgroundColor({0.1f, 0.11f, 0.2f, 1});
    engine::Renderer::Init(true);
    BoardScene::SetUp();
    control->mGameLevelColumnCount = kShowColumns;
    // Shrinks the cells so that 13 columns take the width of 11: 11 / 13 is about 0.85. Count and
    // scale are set before StarGame lays out the board.
    control->mGameLevelScaleRate = 11.0f / kShowColumns;
    board->StarGame({}, {}, {}, kShowColumns, kShowRows);
  }
  void TearDown() override {
    BoardScene::TearDown();
    engine::Renderer::Shutdown();
    engine::Camera::main().Reset();
  }
  // The first free place for a piece of that size, from the top row down, left to right.
  bool PlaceSomewhere(int code) {
    // A piece's size is known only once it is initialised, so a trial piece is made, measured and
    // destroyed at once; the one that stays is made by Place.
    NewParent* probe = MemberManager::Instance()->GetMemberByType(code);
    if (!probe) return false;
    probe->Init(board->mBrickParent, 0, 0, 1);
    const int w = probe->mLengthX, h = probe->mLengthY;
    engine::DestroyImmediate(probe->gameObject());
    // Starts where the piece's top row is the board's last: a height of 7 gives 16 - 7 = 9,
    // covering rows 9 to 15. Row 0 is never used.
    for (int r = kShowRows - h; r >= 1; --r)
      for (int c = 0; c + w <= kShowColumns; ++c) {
        bool free = true;
        for (int j = 0; j < h && free; ++j)
          for (int i = 0; i < w && free; ++i) free = board->CellAt(r + j, c + i)->IsEmpty();
        if (free) return Place(code, r, c, 1) != nullptr;
      }
    return false;
  }
};

TEST_F(Showcase, EveryPropKindOnOneBoardLooksItsOwn) {
  const std::vector<int> codes = PropCodes();
  ASSERT_EQ(codes.size(), 54u);
  std::vector<int> bySize = codes;
  // Large pieces go first, while there are still wide gaps; small ones then fill what is left. The
  // stable sort keeps equal sizes in code order, so the layout is the same each run.
  std::stable_sort(bySize.begin(), bySize.end(), [](int a, int b) {
    auto cells = [](int code) {
      const std::string_view n = MemberManager::ClassNameOf(code);
      // Seven letters and two digits, width and height in cells: a name ending in 23 gives 2 * 3 =
      // 6.
      if (n.starts_with("NewIron") && n.size() == 9) return (n[7] - '0') * (n[8] - '0');
      return n.find("Small") == std::string_view::npos && (n.starts_with("NewWindmill") || n.starts_with("NewLine") ||
                                                            n.starts_with("NewTriangle"))
                 ? 4
                 : 1;
    };
    return cells(a) > cells(b);
  });
  for (int code : bySize) ASSERT_TRUE(PlaceSomewhere(code)) << "no room for " << code;
  Frames(20);

  // What each kind shows: its pictures and their sizes.
  std::map<std::set<std::string>, int> looks;
  for (int r = 0; r <= kShowRows; ++r)
    for (int c = 0; c < kShowColumns; ++c) {
      NewParent* piece = board->AnchorAt(r, c);
      if (!piece) continue;
      SCOPED_TRACE(piece->TypeName());
      std::set<std::string> look;
      // Hidden children are included, so their pictures are checked for placeholders too, but only
      // active ones add to the look.
      for (auto* sprite : piece->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        ASSERT_TRUE(sprite->sprite());
        EXPECT_FALSE(sprite->sprite()->isPlaceholder()) << sprite->gameObject()->name();
        if (!sprite->gameObject()->activeSelf()) continue;
        const engine::Vec2 size = sprite->size() * sprite->transform().localScale().x;  // board units
        // Sizes are cut to whole units, so tiny differences in scale do not make two looks differ.
        // Being a set, the look ignores the order of the children and repeated pictures.
        look.insert(sprite->sprite()->resourcePath() + " " + std::to_string(static_cast<int>(size.x)) + "x" +
                    std::to_string(static_cast<int>(size.y)));
      }
      // emplace keeps the first entry when the look is already there, so at->second is the code
      // that had it earlier.
      auto [at, fresh] = looks.emplace(look, piece->mShapeType);
      EXPECT_TRUE(fresh) << piece->TypeName() << " looks like code " << at->second;
    }
  // Also fails if a placed piece has left the board, since then fewer looks are collected.
  EXPECT_EQ(looks.size(), 54u);
  EXPECT_TRUE(engine::Renderer::SaveScreenshotNow(PLINKORA_BINARY_DIR "/prop-showcase.png"));
}

}  // namespace
}  // namespace piecetest
