/*
 * Turns each play call into a one-shot on one of two audio sources, provided mSoundIsOn is set.
 * Awake prepares the state: it publishes the instance, ensures both sources, loads the clips still
 * empty and copies the sound setting from QovUIHooks. Play calls then go through PlayPlain, which
 * lets a sound overlap itself, or through PlayThrottled, which records a key in
 * playingAudioInfoList and drops repeats until ForgetKeyNextFrame removes it.
 */
#include "framework/audio/Speaker.h"

#include <algorithm>
#include <utility>

#include "framework/ui/QovUIHooks.h"

namespace {

// The generated sound file of each clip slot.
struct ClipFile {
  // A pointer to member, so the table can name a Speaker field without having an instance.
  engine::AudioClipPtr Speaker::*slot;
  const char* stem;
};

// LoadMissingClips fills only the fields listed here, so a new clip field needs a row too. The
// stems carry no extension: "shoot" is loaded as "Sound/shoot".
constexpr ClipFile kClipFiles[] = {
    {&Speaker::mAudioGetGift, "get_gift"},           {&Speaker::mAudioShoot, "shoot"},
    {&Speaker::mAudioNextFloor, "next_floor"},       {&Speaker::mAudioHitBrick, "hit_brick"},
    {&Speaker::mAudioHitBall, "hit_ball"},           {&Speaker::mAudioHitCoin, "hit_coin"},
    {&Speaker::mAudioHitDoubleLife, "hit_double_life"}, {&Speaker::mAudioHitFaker, "hit_faker"},
    {&Speaker::mAudioHitLaser, "hit_laser"},         {&Speaker::mAudioBreakBrick, "break_brick"},
    {&Speaker::mAudioCleanBrick, "clean_brick"},     {&Speaker::mAudioHitDeadLine, "hit_dead_line"},
    {&Speaker::mAudioGameWin, "game_win"},           {&Speaker::mAudioGameLose, "game_lose"},
    {&Speaker::mAudioGetStar, "get_star"},           {&Speaker::mAudioNewCheckpoint, "new_checkpoint"},
    {&Speaker::mAudioBomb, "bomb"},                  {&Speaker::mAudioRocketShoot, "rocket_shoot"},
    {&Speaker::mAudioRocketCrush, "rocket_crush"},   {&Speaker::mAudioElectricity, "electricity"},
    {&Speaker::mAudioIceShoot, "ice_shoot"},         {&Speaker::mAudioIceCrush, "ice_crush"},
    {&Speaker::mAudioPlane, "plane"},                {&Speaker::mAudioRocket, "rocket"},
    {&Speaker::mAudioGiftBox, "gift_box"},           {&Speaker::mAudioBoomBall, "boom_ball"},
    {&Speaker::mAudioClickProp, "click_prop"},       {&Speaker::mAudioBuy, "buy"},
    {&Speaker::mAudioGetCoin, "get_coin"},           {&Speaker::mAudioStartRoll, "start_roll"},
};

// Keeps a source the slot already refers to and adds one to owner only when the slot is empty.
// Play-on-awake is turned off only for a source made here.
engine::AudioSource* EnsureSource(engine::Ref<engine::AudioSource>& slot, engine::SceneObject* owner) {
  if (!slot) {
    slot = owner->AddComponent<engine::AudioSource>();
    if (slot) slot->SetPlayOnAwake(false);
  }
  // This also turns on an existing source that was disabled.
  if (slot) slot->SetEnabled(true);
  return slot.Get();
}

}  // namespace

void Speaker::Awake() {
  Instance = this;
  EnsureSource(mMusic, gameObject());
  EnsureSource(mSound, gameObject());
  LoadMissingClips();
  mSoundIsOn = QovUIHooks::GetGameSound();
}

void Speaker::LoadMissingClips() {
  for (const ClipFile& f : kClipFiles) {
    // Resolves the table row to this object's own field. The reference lets the load below write
    // straight into it, and a clip that is already set is kept.
    engine::AudioClipPtr& clip = this->*(f.slot);
    if (!clip) clip = engine::AudioClip::Load(std::string("Sound/") + f.stem);
  }
}

// Changes the copy that the play methods test together with the setting that Awake reads it from.
void Speaker::SetGameSound(bool isOn) {
  mSoundIsOn = isOn;
  QovUIHooks::SetGameSound(isOn);
}

void Speaker::SetGameMusic(bool /*isOn*/) {}

void Speaker::PlayPlain(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  if (!mSoundIsOn || !source) return;
  source->PlayOneShot(clip, 1);
}

void Speaker::PlayThrottled(engine::AudioSource* source, const engine::AudioClipPtr& clip, std::string_view key) {
  if (!mSoundIsOn) return;
  // The key decides what counts as a repeat, not the clip or the source: ten ball hits in one
  // frame give one sound, while a coin hit in that frame is still heard.
  if (std::find(playingAudioInfoList.begin(), playingAudioInfoList.end(), key) != playingAudioInfoList.end()) return;
  if (source) source->PlayOneShot(clip, 1);
  // Recorded before the sequence starts, so that the key is already listed when its removal is
  // arranged.
  playingAudioInfoList.emplace_back(key);
  // An inactive player cannot run the sequence; holding the key then would mute the sound for good.
  if (!StartSequence(ForgetKeyNextFrame(std::string(key)))) {
    auto it = std::find(playingAudioInfoList.begin(), playingAudioInfoList.end(), key);
    if (it != playingAudioInfoList.end()) playingAudioInfoList.erase(it);
  }
}

// Takes the key by value because a coroutine keeps its own copy of such a parameter across the
// wait; a view could outlive the text it points to.
engine::Sequence Speaker::ForgetKeyNextFrame(std::string key) {
  co_await engine::WaitFrame();
  // Searched only after the wait, since other sounds may have changed the list meanwhile and an
  // earlier iterator could be invalid.
  auto it = std::find(playingAudioInfoList.begin(), playingAudioInfoList.end(), key);
  if (it != playingAudioInfoList.end()) playingAudioInfoList.erase(it);
}

void Speaker::PlayGetGift() { PlayPlain(mMusic.Get(), mAudioGetGift); }
void Speaker::PlayShoot() { PlayPlain(mMusic.Get(), mAudioShoot); }
void Speaker::PlayNextFloor() { PlayPlain(mMusic.Get(), mAudioNextFloor); }
void Speaker::PlayHitBrick() { PlayThrottled(mSound.Get(), mAudioHitBrick, "mAudioHitBrick"); }
void Speaker::PlayHitBall() { PlayThrottled(mMusic.Get(), mAudioHitBall, "mAudioHitBall"); }
void Speaker::PlayHitCoin() { PlayThrottled(mMusic.Get(), mAudioHitCoin, "mAudioHitCoin"); }
void Speaker::PlayHitDoubleLife() { PlayThrottled(mMusic.Get(), mAudioHitDoubleLife, "mAudioHitDoubleLife"); }
void Speaker::PlayHitFaker() { PlayThrottled(mMusic.Get(), mAudioHitFaker, "mAudioHitFaker"); }
void Speaker::PlayHitLaser() { PlayThrottled(mMusic.Get(), mAudioHitLaser, "mAudioHitLaser"); }
void Speaker::PlayBreakBrick() { PlayThrottled(mMusic.Get(), mAudioBreakBrick, "mAudioBreakBrick"); }
void Speaker::PlayCleanBrick() { PlayThrottled(mMusic.Get(), mAudioCleanBrick, "mAudioCleanBrick"); }
void Speaker::PlayHitDeadLine() { PlayThrottled(mMusic.Get(), mAudioHitDeadLine, "mAudioHitDeadLine"); }
void Speaker::PlayGameWin() { PlayPlain(mMusic.Get(), mAudioGameWin); }
void Speaker::PlayGameLose() { PlayPlain(mMusic.Get(), mAudioGameLose); }
void Speaker::PlayGetStar() { PlayPlain(mMusic.Get(), mAudioGetStar); }
void Speaker::PlayNewCheckpoint() { PlayPlain(mMusic.Get(), mAudioNewCheckpoint); }
// Keys only have to differ from one sound to another. From here on they are spelled after the
// method instead of the clip field, with the same effect.
void Speaker::PlayBomb() { PlayThrottled(mMusic.Get(), mAudioBomb, "PlayBomb"); }
void Speaker::PlayRocketShoot() { PlayThrottled(mMusic.Get(), mAudioRocketShoot, "PlayRocketShoot"); }
void Speaker::PlayRocketCrush() { PlayThrottled(mMusic.Get(), mAudioRocketCrush, "PlayRocketCrush"); }
void Speaker::PlayElectricity() { PlayThrottled(mMusic.Get(), mAudioElectricity, "PlayElectricity"); }
void Speaker::PlayIceShoot() { PlayThrottled(mMusic.Get(), mAudioIceShoot, "PlayIceShoot"); }
void Speaker::PlayIceCrush() { PlayThrottled(mMusic.Get(), mAudioIceCrush, "PlayIceCrush"); }
void Speaker::PlayPlane() { PlayThrottled(mMusic.Get(), mAudioPlane, "PlayPlane"); }
void Speaker::PlayRocket() { PlayThrottled(mMusic.Get(), mAudioRocket, "PlayRocket"); }
void Speaker::PlayGiftBox() { PlayThrottled(mMusic.Get(), mAudioGiftBox, "PlayGiftBox"); }
void Speaker::PlayBoomBall() { PlayThrottled(mMusic.Get(), mAudioBoomBall, "PlayBoomBall"); }
void Speaker::PlayUseProp() { PlayThrottled(mMusic.Get(), mAudioClickProp, "PlayUseProp"); }
void Speaker::PlayBuyItem() { PlayPlain(mMusic.Get(), mAudioBuy); }
void Speaker::PlayGetCoin() { PlayPlain(mMusic.Get(), mAudioGetCoin); }
void Speaker::PlayStartRoll() { PlayPlain(mMusic.Get(), mAudioStartRoll); }
