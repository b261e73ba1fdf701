/*
 * Fills the two picture lists and looks pictures up, by name in one and by bonus level number in
 * the other. LoadSomeImage has to run before the lookups can find anything.
 */
#include "framework/pictures/UISpritePool.h"

#include <cstdio>

#include "engine/core/Log.h"

void UISpritePool::LoadSomeImage() {
  uiSpriteList = engine::Sprite::LoadAll("Textures/UI");
  colorfulSpriteList.clear();
  colorfulSpriteList.reserve(kColorfulCount);
  for (int i = 1; i <= kColorfulCount; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "ColorfulPic/%02d", i);
    // A failed load still takes its place, since leaving it out would shift the later pictures to
    // the wrong levels.
    colorfulSpriteList.push_back(engine::Sprite::TryLoad(path));
  }
  // After this, a level number is no longer its file number: level 1 shows "ColorfulPic/12".
  ReorderLikeBonusLevels(colorfulSpriteList);
}

engine::SpritePtr UISpritePool::GetUISpriteByName(const std::string& name) const {
  engine::SpritePtr found;
  for (const engine::SpritePtr& s : uiSpriteList)
    if (s && s->name() == name) found = s;
  if (!found) engine::Log::Write("worng uiSpriteList name " + name);
  return found;
}

engine::SpritePtr UISpritePool::GetColorfulSprite(int id) const {
  if (id < 1 || id > static_cast<int>(colorfulSpriteList.size())) {
    engine::Log::Error("GetColorfulSprite: no bonus-level picture " + std::to_string(id));
    return nullptr;
  }
  return colorfulSpriteList[static_cast<size_t>(id - 1)];
}
