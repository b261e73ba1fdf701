#pragma once
// The interface pictures screens pick by name (reward icons, item pictures) and the 100 pictures
// of the bonus levels, in the order the bonus levels are played. Filled once at start-up.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/core/Singleton.h"

class UISpritePool : public Singleton<UISpritePool> {
  ENGINE_TYPE_NAME("UISpritePool")

  static constexpr int kColorfulCount = 100;

  // Every picture under "Textures/UI", ordered by path.
  std::vector<engine::SpritePtr> uiSpriteList;
  // Position n - 1 holds the picture of bonus level n; a missing picture is kept as none.
  std::vector<engine::SpritePtr> colorfulSpriteList;

  void LoadSomeImage();
  // The last picture of that name; none (logged) when there is no such picture.
  engine::SpritePtr GetUISpriteByName(const std::string& name) const;
  // Bonus level id, 1 to 100; none (logged) outside the list.
  engine::SpritePtr GetColorfulSprite(int id) const;

  // The bonus levels' reordering applied to a list of 100 (or more) entries.
  template <class T>
  static void ReorderLikeBonusLevels(std::vector<T>& list);
};

template <class T>
void UISpritePool::ReorderLikeBonusLevels(std::vector<T>& list) {
  if (list.size() < 40) return;
  using std::swap;
  swap(list[2], list[25]);
  // 1-based places taken out after the swap, and the order they go back in at the front.
  static constexpr int kTaken[] = {1, 5, 12, 15, 19, 22, 27, 29, 31, 32, 40};
  static constexpr int kFront[] = {12, 27, 40, 1, 5, 15, 19, 22, 29, 31, 32};
  std::vector<T> front;
  front.reserve(std::size(kFront));
  for (int place : kFront) front.push_back(list[static_cast<size_t>(place - 1)]);
  std::vector<T> rest;
  rest.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    bool taken = false;
    for (int place : kTaken) taken = taken || static_cast<size_t>(place - 1) == i;
    if (!taken) rest.push_back(list[i]);
  }
  front.insert(front.end(), rest.begin(), rest.end());
  list = std::move(front);
}
