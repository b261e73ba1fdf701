#pragma once
// The player's lives. Starting a level costs one; while fewer than 20 are left they come back
// one every 600 s of real time, counted each second while the app runs and caught up from the
// clock when it comes back or starts again. Gifts and the life shop add lives at once.
#include <cstdint>
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct DataLifeSave {
  static constexpr int DefalutLife = 20;
  static constexpr int DefalutRecoverOneLifeMin = 600;  // seconds per life, despite the name

  int life = DefalutLife;
  int64_t lastDateTime = 0;  // when the record was made; nothing reads it
  bool isCountdownRecoverLife = false;
  int64_t startCountdownRecoverTimeSpan = 0;  // when countdownLifeTime was last brought up to date
  int totalRecoverLifeTime = 0;               // refill time still owed, 600 per life
  int countdownLifeTime = 0;                  // seconds counted towards the next life

  // Starts the countdown (or adds 600 s owed to a running one), or stops it.
  void SetCountDownRecoverLife(bool start);
  // One counted second; true when it completed a life.
  bool CountdownRecoverLife();
  // Brings the count up to date from the clock after time the app did not count.
  void CheckCountDownRecoverLife();
  void ResetLifeCountdown();

  bool operator==(const DataLifeSave&) const = default;
};
ENGINE_JSON_RECORD(DataLifeSave, life, lastDateTime, isCountdownRecoverLife, startCountdownRecoverTimeSpan,
                   totalRecoverLifeTime, countdownLifeTime)

class DataLife : public Singleton<DataLife> {
  ENGINE_TYPE_NAME("DataLife")

  static constexpr std::string_view dataLifeSaveName = "DataLifeSave";
  static constexpr std::string_view Msg_UILevel_LifeRefresh = "Msg_UILevel_LifeRefresh";

  DataLifeSave dataLifeSave;
  float seconds = 1;  // real seconds to the next counted second

  void Awake() override;
  void Update() override;

  int GetLife() const { return dataLifeSave.life; }
  bool IsEnoughLife() const { return dataLifeSave.life > 0; }
  bool ReduceLife();
  bool TryReduceLife(int num);
  void AddLife(int num);
  bool IsCountdownRecoverLife() const { return dataLifeSave.isCountdownRecoverLife; }
  // Seconds to the next life.
  int GetCountdownRecoverLifeTime() const;
  void CheckCountDownRecoverLife();
  // Going to the background saves; coming back catches up with the time away.
  void SetApplicationPause(bool isPause);

 private:
  void Save();
  void RestartTicks(double now);
  void AnnounceIfChanged(int lifeBefore);

  bool paused = false;
  bool ticking = false;
  double tickOrigin = 0;  // monotonic time the counted seconds are measured from
  int64_t ticksCounted = 0;
};
