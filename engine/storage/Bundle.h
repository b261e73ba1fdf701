#pragma once
// Content bundles: zip archives whose entries are text assets, found by entry name.
// Opening reads every entry and checks it against the CRC-32 of the archive's central directory;
// an archive with any damaged entry is refused as a whole (logged) and callers treat it as missing.
// A bundle that opened is held in memory, so its reads cannot fail later.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Bundle {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;  // name, text; archive order

  // The texts of one bundle together, as their directory states them: a damaged or hostile archive
  // must not make us reserve gigabytes before its data is even read.
  static constexpr uint64_t kMaxTextBytes = 64u << 20;
  // The archive file itself, checked before it is read.
  static constexpr uint64_t kMaxArchiveBytes = kMaxTextBytes;

  // None when the file is missing, is not a zip archive or holds a damaged entry.
  static std::unique_ptr<Bundle> Open(const std::string& path);
  // A bundle of the shipped folder by its resource name: "Level/chapter1" is
  // <assets>/Level/chapter1.zip. Names leaving the folder are refused.
  static std::unique_ptr<Bundle> OpenShipped(std::string_view name);
  // The same for an archive in memory; label names it in log lines.
  static std::unique_ptr<Bundle> OpenMemory(std::string_view bytes, const std::string& label = "memory");

  // The entry's text: by exact name, else by the name without its extension ("Level1" finds
  // "Level1.txt"). None when no entry has that name.
  std::optional<std::string> ReadText(std::string_view entryName) const;
  // The same without a copy; valid while the bundle lives.
  std::optional<std::string_view> ViewText(std::string_view entryName) const;
  bool Contains(std::string_view entryName) const;
  const std::vector<std::string>& EntryNames() const { return names_; }  // archive order

  // The archive as bytes: entries deflated, in the given order, with a fixed time stamp so the same
  // entries always give the same bytes. None for an empty or repeated entry name.
  static std::optional<std::string> Pack(const Entries& entries);
  // Pack, then written whole or not at all.
  static bool Write(const std::string& path, const Entries& entries);

 private:
  Bundle() = default;
  const std::string* Find(std::string_view entryName) const;

  std::vector<std::string> names_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::string, std::less<>> byStem_;  // name without extension -> first such name
};

uint32_t Crc32(std::string_view data);
// CRC-32 of the whole file (chapter-update manifests carry it); none when it cannot be read.
std::optional<uint32_t> Crc32OfFile(const std::string& path);

}  // namespace engine
