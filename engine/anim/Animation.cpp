/*
 * Plays keyframed clips and poses scene objects from them. Play selects a clip and shows its
 * start, Update advances time_ while a clip is playing, and both pose through Apply before running
 * events, so handlers see the new pose. playing_ is an index into clips_, or -1 when stopped; it
 * stays valid because clips are replaced in place or appended and never removed. Handlers may
 * change clips or destroy the component, so events run from a copy of the clip, guarded by a Ref.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The two keys around t and the fraction between them.
template <class F>
void Around(const std::vector<AnimationKey>& keys, float t, F&& f) {
  if (keys.empty()) return;
  // Outside the keys the nearest end key holds. With no keys at all f is not called and the
  // property is left alone.
  if (t <= keys.front().time) return f(keys.front(), keys.front(), 0.0f);
  if (t >= keys.back().time) return f(keys.back(), keys.back(), 0.0f);
  // Finds the first key later than t, which relies on sorted keys. The returns above ensure it has
  // a key before it. With keys at 0 and 0.5, t = 0.2 gives a fraction of 0.4.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *hi;
  const AnimationKey& a = *(hi - 1);
  const float span = b.time - a.time;
  f(a, b, span > 0 ? (t - a.time) / span : 1.0f);
}

void SetColorOn(SceneObject* o, Color c) {
  if (auto* s = o->GetComponent<SpriteRenderer>()) s->SetColor(c);
  if (auto* t = o->GetComponent<TextRenderer>()) t->SetColor(c);
  if (auto* g = o->GetComponent<Graphic>()) g->SetColor(c);
}

}  // namespace

void Animation::AddClip(AnimationClip clip) {
  // Stable sorting keeps keys of equal time in the order given, so two keys at 0.5 make a jump:
  // from 0.5 on, the second one is the starting value.
  for (auto& track : clip.tracks)
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (auto& c : clips_)
    if (c.name == clip.name) {
      // Replacing in place keeps the clip's index, which playing_ may be holding.
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    playing_ = static_cast<int>(i);
    time_ = 0;
    Apply(clips_[i], 0);
    // Events at time 0 run at once, as the clip starts.
    Ref<Animation> self(this);
    // A handler may call AddClip, which can move or overwrite the stored clip while its events are
    // being walked.
    const AnimationClip copy = clips_[i];
    for (const auto& e : copy.events)
      if (e.time <= 0 && self) Operations::CallOnObject(gameObject(), e.functionName);
    return true;
  }
  Log::Warning("Animation: no clip \"" + std::string(name) + "\" on " + ToString());
  return false;
}

// The objects keep their current pose, and time_ keeps its value.
void Animation::Stop() { playing_ = -1; }

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Sample(std::string_view name, float t) {
  if (const AnimationClip* c = GetClip(name)) Apply(*c, t);
}

void Animation::Start() {
  // A clip already started by other code before this point is not interrupted.
  if (!playAutomatically.empty() && playing_ < 0) Play(playAutomatically);
}

void Animation::Update() {
  if (playing_ < 0) return;
  Ref<Animation> self(this);
  const int index = playing_;
  const AnimationClip clip = clips_[static_cast<size_t>(index)];  // events may add or replace clips
  const float from = time_;
  float to = from + Time::deltaTime();
  // Runs events later than a and up to b inclusive, and gives up once a handler has destroyed the
  // component or changed playing_.
  auto fire = [&](float a, float b) {
    for (const auto& e : clip.events) {
      if (!self || playing_ != index) return;
      if (e.time > a && e.time <= b) Operations::CallOnObject(gameObject(), e.functionName);
    }
  };
  // A looping clip of zero length would never leave the loop below, so it is handled as a clip
  // that plays once.
  if (clip.loop && clip.length > 0) {
    // A long frame can wrap several times: with length 0.5, a play head at 1.6 goes through 1.1
    // and 0.6 to 0.1.
    while (to >= clip.length && self && playing_ == index) {
      Apply(clip, clip.length);
      fire(from, clip.length);
      to -= clip.length;
      // The lower bound is exclusive, so it lies below zero to take in events at time 0.
      fire(-1.0f, 0.0f);  // the next loop's start
      time_ = 0;
    }
    // After a handler has switched clips, going on would overwrite the new clip's time and pose.
    if (!self || playing_ != index) return;
    time_ = to;
    Apply(clip, to);
    fire(0, to);
    return;
  }
  to = std::min(to, clip.length);
  time_ = to;
  Apply(clip, to);
  fire(from, to);
  if (self && playing_ == index && to >= clip.length) playing_ = -1;
}

void Animation::Apply(const AnimationClip& clip, float t) {
  for (const auto& track : clip.tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    // A track whose object is not found is skipped; the others still apply.
    if (!target) continue;
    Around(track.keys, t, [&](const AnimationKey& a, const AnimationKey& b, float f) {
      switch (track.property) {
        case AnimationTrack::Property::Position:
          target->SetLocalPosition(Vec3::Lerp(a.value, b.value, f));
          break;
        case AnimationTrack::Property::Scale:
          target->SetLocalScale(Vec3::Lerp(a.value, b.value, f));
          break;
        case AnimationTrack::Property::Rotation: {
          Vec3 e = target->localEulerAngles();
          // Only z changes; x and y keep their present values. Angles blend as plain numbers, not
          // by the shorter way: halfway from 350 to 10 is 180.
          e.z = Lerp(a.value.z, b.value.z, f);
          target->SetLocalEulerAngles(e);
          break;
        }
        case AnimationTrack::Property::Color:
          SetColorOn(target->gameObject(), Color::Lerp(a.color, b.color, f));
          break;
        case AnimationTrack::Property::Picture:
          // Between two keys the fraction stays below 1, so the earlier picture holds.
          if (auto* s = target->gameObject()->GetComponent<SpriteRenderer>()) s->SetSprite(f >= 1.0f ? b.sprite : a.sprite);
          break;
      }
    });
  }
}

}  // namespace engine
