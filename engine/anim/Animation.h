#pragma once
// Keyframed clips set up on an object template and played by name:
//   auto* anim = root->AddComponent<Animation>();
//   AnimationClip clip{"Open", 0.5f};
//   clip.tracks.push_back({"Lid", AnimationTrack::Property::Scale, {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}}});
//   clip.events.push_back({0.5f, "OnOpened"});   // a named operation (engine/core/Invoke.h)
//   anim->AddClip(clip);  ...  anim->Play("Open");
// Tracks write the local position, scale, z rotation, colour (sprite, text or interface graphic)
// or picture of the object at their path below the animated one ("" for itself). Values between
// keys are linear; a picture holds until the next key. Clips advance in scaled time in the
// update phase; an event runs once when the play head reaches or passes its time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct AnimationKey {
  float time = 0;
  Vec3 value{};      // position, scale; rotation: z in degrees
  Color color{};     // colour tracks
  SpritePtr sprite;  // picture tracks
};

struct AnimationTrack {
  enum class Property { Position, Scale, Rotation, Color, Picture };
  std::string path;
  Property property = Property::Position;
  std::vector<AnimationKey> keys;  // by ascending time
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

class Animation : public Component {
  ENGINE_TYPE_NAME("Animation")
 public:
  void AddClip(AnimationClip clip);  // replaces a clip of the same name
  const AnimationClip* GetClip(std::string_view name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }
  // Starts the clip from its beginning (its first keys are shown at once); false when unknown.
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  float time() const { return time_; }
  // Shows the clip at a time without running events (an editor scrub, a rewind).
  void Sample(std::string_view name, float time);
  // The clip played when the object starts, when set.
  std::string playAutomatically;

  void Start() override;
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float t);
  std::vector<AnimationClip> clips_;
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace engine
