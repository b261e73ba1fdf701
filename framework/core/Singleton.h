#pragma once
// One live instance per manager class: a scene component found in the scene or created on first
// use, kept across scene loads.
//
//   class GameSaveData : public Singleton<GameSaveData> { ENGINE_TYPE_NAME("GameSaveData") ... };
//   GameSaveData::Instance()->Save(...);
//
// A manager whose object goes away with a scene change comes back on the next access. Once the
// application is quitting, Instance() answers nothing (with a warning) so that teardown code cannot
// bring a manager back to life.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace qov_detail {

// Set from the engine's shutdown on; cleared when a test resets the world.
bool ApplicationQuitting();
// Makes sure the shutdown and world-reset hooks are in place; `resetFlag` is cleared on a reset.
void RegisterSingletonFlag(std::atomic<bool>* resetFlag);

void LogSingletonQuitting(std::string_view typeName);
void LogSingletonDuplicate();
void LogSingletonCreated(std::string_view typeName, const engine::SceneObject* object);
void LogSingletonAdopted(const engine::SceneObject* object);

}  // namespace qov_detail

template <class T>
class Singleton : public engine::Component {
 public:
  // The one T, or none once the application is quitting.
  static T* Instance() {
    EnsureRegistered();
    if (applicationIsQuitting.load()) {
      qov_detail::LogSingletonQuitting(FullName());
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
      if (qov_detail::ApplicationQuitting()) {
        // Nothing may be created while the objects are being torn down.
        applicationIsQuitting.store(true);
        qov_detail::LogSingletonQuitting(FullName());
        return nullptr;
      }
      _instance = engine::FindObjectOfType<T>();
      if (engine::FindObjectsOfType<T>().size() > 1) {
        qov_detail::LogSingletonDuplicate();
        return _instance.Get();
      }
      if (!_instance) {
        engine::SceneObject* singleton = engine::SceneObject::Create();
        // The component wakes (and loads its record) inside AddComponent, before anyone sees it.
        engine::Ref<T> made(singleton->AddComponent<T>());
        _instance = made;
        singleton->SetName("(singleton) " + std::string(FullName()));
        engine::DontDestroyOnLoad(singleton);
        qov_detail::LogSingletonCreated(FullName(), singleton);
      } else {
        qov_detail::LogSingletonAdopted(_instance->gameObject());
      }
    }
    return _instance.Get();
  }

  // The namespace-qualified name ("Qov.AssetDownloader").
  static std::string_view FullName() {
    constexpr std::string_view declared = T::StaticTypeName();
    if constexpr (declared == engine::Component::StaticTypeName()) return engine::DemangledTypeName(typeid(T));
    return declared;
  }

 protected:
  Singleton() = default;

  // Destruction at quit time closes the accessor for good; any other destruction (a scene
  // change) lets the next access make a new instance.
  void OnDestroy() override {
    if (qov_detail::ApplicationQuitting()) applicationIsQuitting.store(true);
  }

 private:
  static void EnsureRegistered() {
    static const bool registered = (qov_detail::RegisterSingletonFlag(&applicationIsQuitting), true);
    (void)registered;
  }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline std::atomic<bool> applicationIsQuitting{false};
};
