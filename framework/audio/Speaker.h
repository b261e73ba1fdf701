#pragma once
// The game's sound-effect player: one component in the game scene, reached through
// Speaker::Instance. One play operation per sound; each plays its clip once over whatever its
// source is playing, only while sound effects are on. Sounds that come in bursts (hits, breaks,
// explosions, pick-ups) play at most once per frame: a repeat before the next frame is dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Speaker : public engine::Component {
  ENGINE_TYPE_NAME("Speaker")

  // The live player; empty until one wakes and once it is gone.
  static inline engine::Ref<Speaker> Instance;

  // Every sound but the brick hit plays on mMusic (the game has no music).
  engine::Ref<engine::AudioSource> mMusic;
  engine::Ref<engine::AudioSource> mSound;

  // Set by the scene; one left empty is loaded from its file under "Sound/" when the player wakes.
  engine::AudioClipPtr mAudioGetGift, mAudioShoot, mAudioNextFloor, mAudioHitBrick, mAudioHitBall, mAudioHitCoin,
      mAudioHitDoubleLife, mAudioHitFaker, mAudioHitLaser, mAudioBreakBrick, mAudioCleanBrick, mAudioHitDeadLine,
      mAudioGameWin, mAudioGameLose, mAudioGetStar, mAudioNewCheckpoint, mAudioBomb, mAudioRocketShoot,
      mAudioRocketCrush, mAudioElectricity, mAudioIceShoot, mAudioIceCrush, mAudioPlane, mAudioRocket, mAudioGiftBox,
      mAudioBoomBall, mAudioClickProp, mAudioBuy, mAudioGetCoin, mAudioStartRoll;

  bool mSoundIsOn = true;
  // Keys of the throttled sounds played in the current frame.
  std::vector<std::string> playingAudioInfoList;

  void SetGameSound(bool isOn);
  void SetGameMusic(bool isOn);

  void PlayGetGift();
  void PlayShoot();
  void PlayNextFloor();
  void PlayHitBrick();
  void PlayHitBall();
  void PlayHitCoin();
  void PlayHitDoubleLife();
  void PlayHitFaker();
  void PlayHitLaser();
  void PlayBreakBrick();
  void PlayCleanBrick();
  void PlayHitDeadLine();
  void PlayGameWin();
  void PlayGameLose();
  void PlayGetStar();
  void PlayNewCheckpoint();
  void PlayBomb();
  void PlayRocketShoot();
  void PlayRocketCrush();
  void PlayElectricity();
  void PlayIceShoot();
  void PlayIceCrush();
  void PlayPlane();
  void PlayRocket();
  void PlayGiftBox();
  void PlayBoomBall();
  void PlayUseProp();
  void PlayBuyItem();
  void PlayGetCoin();
  void PlayStartRoll();

  void Awake() override;

 private:
  void PlayPlain(engine::AudioSource* source, const engine::AudioClipPtr& clip);
  void PlayThrottled(engine::AudioSource* source, const engine::AudioClipPtr& clip, std::string_view key);
  engine::Sequence ForgetKeyNextFrame(std::string key);
  void LoadMissingClips();
};
