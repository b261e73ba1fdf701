#include "data/records/DataLife.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/records/RecordCounts.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"

namespace {

// Longer than this between frames means the loop did not run (stalled or suspended): the
// missing seconds are taken from the wall clock instead of being counted one per frame.
constexpr double kMaxTickGap = 3.0;
// Virtual frames add up 1/60 s steps; a whole second must not be missed by rounding.
constexpr double kTickSlack = 1e-6;

}  // namespace

void DataLifeSave::SetCountDownRecoverLife(bool start) {
  QovLog::Debug(std::string("SetCountDownRecoverLife : ") + (start ? "True" : "False"));
  if (start && !isCountdownRecoverLife) {
    startCountdownRecoverTimeSpan = engine::WallClock::Now();
    countdownLifeTime = 0;
  }
  isCountdownRecoverLife = start;
  if (start) {
    totalRecoverLifeTime += DefalutRecoverOneLifeMin;
  } else {
    ResetLifeCountdown();
  }
}

bool DataLifeSave::CountdownRecoverLife() {
  const int64_t now = engine::WallClock::Now();
  ++countdownLifeTime;
  startCountdownRecoverTimeSpan = now;
  if (countdownLifeTime < DefalutRecoverOneLifeMin) return false;
  life = records::AddCount(life, 1);
  totalRecoverLifeTime -= DefalutRecoverOneLifeMin;
  startCountdownRecoverTimeSpan = now;
  countdownLifeTime = 0;
  if (totalRecoverLifeTime <= 0) ResetLifeCountdown();
  return true;
}

void DataLifeSave::CheckCountDownRecoverLife() {
  if (isCountdownRecoverLife) {
    const int64_t now = engine::WallClock::Now();
    const int64_t passTime = records::ElapsedSeconds(now, startCountdownRecoverTimeSpan - countdownLifeTime);
    QovLog::Debug("startCountdownRecoverTimeSpan: " + std::to_string(startCountdownRecoverTimeSpan) +
                  " , now : " + std::to_string(now));
    QovLog::Debug("CheckCountDownRecoverLife passTime : " + std::to_string(passTime));
    if (passTime >= totalRecoverLifeTime) {
      // Lives above the full count (gifts) are kept.
      life = std::max(life, DefalutLife);
      ResetLifeCountdown();
      QovLog::Debug("CheckCountDownRecoverLife full life : " + std::to_string(life));
      return;
    }
    if (passTime >= DefalutRecoverOneLifeMin) {
      const int64_t lives = passTime / DefalutRecoverOneLifeMin;
      life = records::AddCount(life, lives);
      totalRecoverLifeTime -= static_cast<int>(lives * DefalutRecoverOneLifeMin);
      countdownLifeTime = static_cast<int>(passTime % DefalutRecoverOneLifeMin);
      startCountdownRecoverTimeSpan = now;
      QovLog::Debug("CheckCountDownRecoverLife addLife : " + std::to_string(lives) +
                    " ,totalRecoverLifeTime : " + std::to_string(totalRecoverLifeTime) +
                    " ,startCountdownRecoverTimeSpan: " + std::to_string(startCountdownRecoverTimeSpan));
    } else if (passTime >= 1) {
      countdownLifeTime = static_cast<int>(passTime);
      startCountdownRecoverTimeSpan = now;
      QovLog::Debug("CheckCountDownRecoverLife add passTime : " + std::to_string(passTime) +
                    " ,startCountdownRecoverTimeSpan: " + std::to_string(startCountdownRecoverTimeSpan));
    }
    if (totalRecoverLifeTime >= 0 && totalRecoverLifeTime % DefalutRecoverOneLifeMin == 0 &&
        countdownLifeTime < DefalutRecoverOneLifeMin) {
      return;
    }
    // A countdown that cannot be right is dropped along with the repair below, so it cannot
    // go on adding lives past the full count.
    ResetLifeCountdown();
    life = std::max(life, DefalutLife);
    QovLog::Debug("CheckCountDownRecoverLife maybe error! resetLife life : " + std::to_string(life));
    return;
  }
  if (life < DefalutLife) {
    life = DefalutLife;
    QovLog::Debug("CheckCountDownRecoverLife maybe error! resetLife life : " + std::to_string(life));
  }
}

void DataLifeSave::ResetLifeCountdown() {
  isCountdownRecoverLife = false;
  startCountdownRecoverTimeSpan = 0;
  totalRecoverLifeTime = 0;
  countdownLifeTime = 0;
}

void DataLife::Awake() {
  if (auto stored = GameSaveData::Load<DataLifeSave>(dataLifeSaveName)) {
    dataLifeSave = *stored;
    // Counts the refill can use: at most a full count of lives owed, less than a life counted.
    DataLifeSave& s = dataLifeSave;
    s.life = records::ClampCount(s.life);
    s.totalRecoverLifeTime =
        records::ClampCount(s.totalRecoverLifeTime, 0, DataLifeSave::DefalutLife * DataLifeSave::DefalutRecoverOneLifeMin);
    s.countdownLifeTime = records::ClampCount(s.countdownLifeTime, 0, DataLifeSave::DefalutRecoverOneLifeMin - 1);
    s.startCountdownRecoverTimeSpan =
        std::clamp<int64_t>(s.startCountdownRecoverTimeSpan, 0, std::numeric_limits<int64_t>::max() / 2);
  } else {
    dataLifeSave = DataLifeSave{};
    dataLifeSave.lastDateTime = engine::WallClock::Now();
  }
  // Also repairs a short count left without a countdown, which would otherwise never refill.
  dataLifeSave.CheckCountDownRecoverLife();
  Save();
}

void DataLife::Update() {
  if (paused || !dataLifeSave.isCountdownRecoverLife) {
    ticking = false;
    seconds = 1;
    return;
  }
  const double now = engine::WallClock::Monotonic();
  if (!ticking) RestartTicks(now);
  const double elapsed = now - tickOrigin;
  if (elapsed >= static_cast<double>(ticksCounted) + kMaxTickGap) {
    const int before = dataLifeSave.life;
    dataLifeSave.CheckCountDownRecoverLife();
    Save();
    RestartTicks(now);
    AnnounceIfChanged(before);
    return;
  }
  if (elapsed + kTickSlack >= static_cast<double>(ticksCounted + 1)) {
    ++ticksCounted;
    // A counted second moves the stored start and the counted seconds on together, so the
    // stored pair still gives the same catch-up: only a completed life needs writing.
    if (dataLifeSave.CountdownRecoverLife()) {
      Save();
      engine::Messenger::Broadcast(Msg_UILevel_LifeRefresh);
    }
  }
  seconds = static_cast<float>(static_cast<double>(ticksCounted + 1) - elapsed);
}

bool DataLife::ReduceLife() {
  QovLog::Debug("ReduceLife : " + std::to_string(1));
  return TryReduceLife(1);
}

bool DataLife::TryReduceLife(int num) {
  if (num <= 0 || dataLifeSave.life < num) return false;
  const bool wasCounting = dataLifeSave.isCountdownRecoverLife;
  dataLifeSave.life -= num;
  // 600 s owed for every life taken that leaves the count short.
  const int owed = std::min(num, std::max(0, DataLifeSave::DefalutLife - dataLifeSave.life));
  for (int i = 0; i < owed; ++i) dataLifeSave.SetCountDownRecoverLife(true);
  if (!wasCounting && dataLifeSave.isCountdownRecoverLife) RestartTicks(engine::WallClock::Monotonic());
  Save();
  return true;
}

void DataLife::AddLife(int num) {
  dataLifeSave.life = records::AddCount(dataLifeSave.life, num);
  if (dataLifeSave.life >= DataLifeSave::DefalutLife) dataLifeSave.ResetLifeCountdown();
  Save();
  engine::Messenger::Broadcast(Msg_UILevel_LifeRefresh);
}

int DataLife::GetCountdownRecoverLifeTime() const {
  return std::max(0, DataLifeSave::DefalutRecoverOneLifeMin - dataLifeSave.countdownLifeTime);
}

void DataLife::CheckCountDownRecoverLife() {
  const int before = dataLifeSave.life;
  dataLifeSave.CheckCountDownRecoverLife();
  Save();
  RestartTicks(engine::WallClock::Monotonic());
  AnnounceIfChanged(before);
}

void DataLife::SetApplicationPause(bool isPause) {
  if (isPause) {
    paused = true;
    Save();
    return;
  }
  paused = false;
  CheckCountDownRecoverLife();
}

void DataLife::Save() { GameSaveData::Save(dataLifeSaveName, dataLifeSave); }

void DataLife::RestartTicks(double now) {
  ticking = true;
  tickOrigin = now;
  ticksCounted = 0;
  seconds = 1;
}

void DataLife::AnnounceIfChanged(int lifeBefore) {
  if (dataLifeSave.life != lifeBefore) engine::Messenger::Broadcast(Msg_UILevel_LifeRefresh);
}
