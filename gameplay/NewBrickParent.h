#pragma once
// The base of every brick: hit points and the number on the face, colour, ice, the handling of
// a hit (special balls included), death with score, the floor step and the loss at row 0.
// See NewParent.h for how a brick class registers itself; pieces/BrickTemplates.h builds the
// usual brick template and fills the fields below.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "gameplay/NewParent.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class TextRenderer;
class TweenComponent;
struct Collision2D;
}
class IceBarrier;
class NewBall;

class NewBrickParent : public NewParent {
  ENGINE_TYPE_NAME("NewBrickParent")
 public:
  static constexpr int kPaletteSize = 14;
  static constexpr int kEmptyRankShows = 50;
  static constexpr float kWarningScale = 1.5f;
  static constexpr float kWarningSeconds = 0.5f;

  engine::SpriteRenderer* mFace = nullptr;
  engine::TextRenderer* mRankText = nullptr;
  bool mIceTextOutline = false;  // the number's outline, on while the brick carries ice
  engine::TweenComponent* mScaleAnim = nullptr;
  engine::TweenComponent* mColorAnim = nullptr;
  engine::Ref<engine::SceneObject> mRowLaserAnimation, mColumnLaserAnimation, mEffectAroundHit;
  std::vector<engine::Color> mBrickColors;
  int32_t mRank = 0;
  std::array<float, 3> mColorRate{};
  int32_t isColorful = 0;
  bool isHitTag = false;
  bool canPickInRandom = true;
  int32_t brickType = Define::common;
  engine::Ref<IceBarrier> iceBarrier;
  bool originalIsFixed = false;
  bool originalCanSpannable = false;
  engine::Ref<engine::SceneObject> mAimTarget;
  engine::TweenHandle aniWarningScale;
  engine::Ref<engine::SceneObject> effectTextHit;
  bool isActive = true;
  engine::Color originalColor;
  int32_t originalRank = 0;

  void Awake() override;
  void Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) override;
  void InitColorBrick(int iscolorful, const std::string& colorhex) override;
  void UpdateStateFloor(const NewCell& cell) override;
  void MoveNextFloor() override;
  void MoveUp() override;
  void Death(bool playparticle) override;
  void Death(Callback<> checkPoint, bool playeffect, bool playparticle) override;

  virtual void CreateIceBarrier(int icestate, bool isInit);
  virtual void UpdateTextFace();
  virtual void BrickHit(NewBall* ball, const engine::Collision2D* coll);
  virtual std::vector<NewBrickParent*> GetColumnLaserHitBricks(const engine::Collision2D* coll);
  virtual std::vector<NewBrickParent*> GetRowLaserHitBricks(const engine::Collision2D* coll);
  virtual std::vector<NewBrickParent*> GetCrossLaserHitBricks(const engine::Collision2D* coll);
  virtual std::vector<NewBrickParent*> GetAroundHitBricks(const engine::Collision2D* coll);
  virtual void ShowColumnLaser();
  virtual void ShowRowLaser();
  virtual void ShowAroundHit();
  virtual void BoomDeath(Callback<> checkPoint, bool playboomeffect, bool playeffect);
  virtual void PlayHitEffect() {}
  virtual void PlayEffect() {}
  virtual bool CanHitByLaser() { return true; }
  virtual float GetCornerAngle() { return 45.0f; }

  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  void SetIceState(bool isInit);
  void CheckIceToFix();
  bool HasIce() const { return static_cast<bool>(iceBarrier); }
  int GetIceState() const;
  int GetEffectiveIceState() const;
  void ShowIceBarrier();
  void CreateAimTarget(bool isRocket);
  void DeleteAimTarget();
  void SetIsActive(bool active) { isActive = active; }
  void SetCanNotPickInRandom() { canPickInRandom = false; }
  void UndoBrick(int newtype, int newrank, const std::string& newcolor);
  void CutValue();
  float GetBallHitAngle(const engine::Collision2D* coll) const;
  engine::Color FaceColor() const;

  // The scoring callback of a brick killed during play: the cleared-board check and the
  // flying text of the break score.
  Callback<> ScoreCheckPoint();

 protected:
  // Creates (once) the effect template at `path` as a child at `local` and plays it by name.
  void PlayChildEffect(engine::Ref<engine::SceneObject>& slot, const char* path, engine::Vec3 local,
                       const char* operation);
  // Replaces any overlay by a new one of this size and kind.
  void MakeIceOverlay(int icestate, int size, int kind, bool isInit);
  void RemoveIce();

 private:
  void ChainHit(const std::vector<NewBrickParent*>& list, bool laser);
  void RowWarning();
  void SetFaceColor(engine::Color c);
};
