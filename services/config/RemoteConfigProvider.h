#pragma once
// A source of the remote configuration: a flat map from key to value, read by the ad
// configuration through plain reads (option groups) and typed reads (plain values).
//
//   auto local = std::make_shared<Qov::DefaultConfig>();
//   local->Init();                       // reads "Text/default" from the shipped folder
//   if (local->Ready()) local->GetValue("ad_opts");
//
// A typed read that cannot give its value throws RemoteReadError; the ad configuration turns that
// into a warning and the caller's default.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace Qov {

enum class RemoteMode : int32_t { Undefine = 0, Local = 1, Engine = 2, Firebase = 3 };

// "Undefine", "Local", "Engine", "Firebase"; the number for any other value.
std::string RemoteModeName(RemoteMode mode);

// A remote value as log lines may show it: the values of secret keys of an option group
// ("app_key=...") are replaced by "***".
std::string LoggableRemoteValue(std::string_view value);

class RemoteReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteConfigProvider {
  ENGINE_STATIC_TYPE_NAME("Qov.RemoteConfigProvider")

  RemoteConfigProvider() = default;
  virtual ~RemoteConfigProvider() = default;
  RemoteConfigProvider(const RemoteConfigProvider&) = delete;
  RemoteConfigProvider& operator=(const RemoteConfigProvider&) = delete;

  virtual void Init() {}
  virtual bool Ready() { return false; }
  virtual std::string GetValue(const std::string& /*key*/) { return {}; }
  virtual RemoteMode GetMode() const { return RemoteMode::Undefine; }
  virtual double DoubleValue(const std::string& /*key*/) { return 0; }
  virtual bool BoolValue(const std::string& /*key*/) { return false; }
  virtual std::string StringValue(const std::string& /*key*/) { return {}; }
  virtual bool HasKey(const std::string& /*key*/) { return false; }
};

// The local default table shipped with the game, "Text/default" (the file Text/default.txt in the
// shipped folder): a header line, then key,field,value lines.
class DefaultConfig : public RemoteConfigProvider {
  ENGINE_STATIC_TYPE_NAME("Qov.DefaultConfig")

  static constexpr std::string_view ResourceFile = "Text/default.txt";

  std::map<std::string, std::string> defaultParams;
  bool ready = false;

  void Init() override;
  bool Ready() override { return ready; }
  std::string GetValue(const std::string& key) override;
  RemoteMode GetMode() const override { return RemoteMode::Local; }
  // Typed reads parse the stored text; a value that does not parse (or is missing) fails the read.
  double DoubleValue(const std::string& key) override;
  bool BoolValue(const std::string& key) override;
  std::string StringValue(const std::string& key) override;

  // Reads a table text, as Init does with the shipped file.
  void InitFromText(std::string_view text);
};

// The engine's remote-settings store; ready whenever it holds at least one entry.
class EngineRemoteConfig : public RemoteConfigProvider {
  ENGINE_STATIC_TYPE_NAME("Qov.EngineRemoteConfig")

  bool inited = false;
  bool ready = false;

  void Init() override;
  bool Ready() override;
  std::string GetValue(const std::string& key) override { return StringValue(key); }
  RemoteMode GetMode() const override { return RemoteMode::Engine; }
  double DoubleValue(const std::string& key) override;
  bool BoolValue(const std::string& key) override;
  std::string StringValue(const std::string& key) override;
};

// Firebase Remote Config: in-app defaults from the local table, one fetch (an hour's cache), and
// the values copied once their activation has finished. Typed reads go to the service; a value
// it cannot convert fails the read.
class FirebaseRemoteConfig : public RemoteConfigProvider {
  ENGINE_STATIC_TYPE_NAME("Qov.FirebaseRemoteConfig")

  bool isReady = false;
  std::map<std::string, std::string> adConfigParams;

  void Init() override;
  bool Ready() override { return isReady; }
  std::string GetValue(const std::string& key) override;
  RemoteMode GetMode() const override { return RemoteMode::Firebase; }
  double DoubleValue(const std::string& key) override;
  bool BoolValue(const std::string& key) override;
  std::string StringValue(const std::string& key) override;

  // The first line of a key wins; lines with an empty key or value are left out.
  static std::map<std::string, std::string> LoadDefaults();
  static std::map<std::string, std::string> LoadDefaultsFromText(std::string_view text);
  void OnFetchData() { FetchDataAsync(3600); }
  void FetchDataAsync(int64_t cacheSeconds);
  void SetAdConfigParams();

 private:
  void FetchComplete(bool canceled, bool faulted);
};

}  // namespace Qov
