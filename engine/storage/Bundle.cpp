/*
 * Unpacks zip archives of texts into memory and packs texts into such archives. Opening runs from
 * a path through a capped read to OpenMemory, which parses the zip structures itself, unpacks each
 * file entry, checks its CRC and fills three containers: the names, the texts and a lookup by name
 * without extension. Lookups go through Find and touch only those containers. Packing goes the
 * other way through libzip into a memory buffer, whose bytes are then written as a file. Failures
 * are logged and returned as null, none or false, so a half-read bundle never reaches a caller.
 */
#include "engine/storage/Bundle.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// 2000-01-01 00:00 in MS-DOS form; a fixed stamp keeps packed archives byte-identical.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr size_t kEmptyArchiveSize = 22;  // the end-of-directory record alone

// Continues a running CRC, so a file can be fed in blocks; start with 0. zlib takes the length as
// a uInt, which a size_t may exceed, so large data goes in steps of at most 1 GiB.
uint32_t Crc32Update(uint32_t crc, const char* data, size_t size) {
  uLong value = crc;
  while (size > 0) {
    uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
    value = ::crc32(value, reinterpret_cast<const Bytef*>(data), chunk);
    data += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(value);
}

// Returns null so that a failed check can log and leave in one statement.
std::unique_ptr<Bundle> Refuse(const std::string& label, const std::string& why) {
  Log::Error("Bundle: refused " + label + ": " + why);
  return nullptr;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

uint32_t Crc32(std::string_view data) { return Crc32Update(0, data.data(), data.size()); }

// An empty file gives 0, which is a valid CRC; only none means failure.
std::optional<uint32_t> Crc32OfFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  // fopen can succeed on a folder, so the kind of file is checked as well.
  if (!f || !Files::IsFile(path)) {
    if (f) std::fclose(f);
    Log::Warning("Bundle: no file for CRC: " + path);
    return std::nullopt;
  }
  uint32_t crc = 0;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) crc = Crc32Update(crc, buffer, n);
  // fread returns 0 both at the end and on an error; only ferror tells a complete CRC from one
  // over a part of the file.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    Log::Warning("Bundle: cannot read for CRC: " + path);
    return std::nullopt;
  }
  return crc;
}

std::unique_ptr<Bundle> Bundle::Open(const std::string& path) {
  // Checked before reading: a stored file of any size would otherwise be read whole at each start.
  std::string why;
  std::optional<std::string> bytes = Files::ReadCapped(path, kMaxArchiveBytes, &why);
  if (!bytes) return Refuse(path, Files::Exists(path) ? why : "no such file");
  return OpenMemory(*bytes, path);
}

std::unique_ptr<Bundle> Bundle::OpenShipped(std::string_view name) {
  std::optional<std::string> path = Files::AssetsPath(std::string(name) + ".zip");
  if (!path) return Refuse(std::string(name), "not a shipped bundle name");
  return Open(*path);
}

namespace {

// Reads a little-endian number of up to 4 bytes, highest byte first: the bytes 16 00 (hex) give 0,
// then 22. The cast to unsigned char keeps bytes above 0x7f from being sign-extended. The caller
// must make sure that the bytes lie inside b.
uint32_t Le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The end-of-directory record: the last "PK\5\6" that leaves room for its 22 bytes and comment.
std::optional<size_t> FindEndOfDirectory(std::string_view b) {
  // The comment's length is a 16-bit field, so the record starts at most 22 + 65535 bytes before
  // the end. For 100000 bytes the search stops at 34443.
  const size_t lowest = b.size() > kEmptyArchiveSize + 0xffff ? b.size() - kEmptyArchiveSize - 0xffff : 0;
  // The condition lowers `at` before the body runs, so the first position tried is size - 22 and
  // the last is `lowest`, even when that is 0. Needs at least 22 bytes, which OpenMemory checks
  // first.
  for (size_t at = b.size() - kEmptyArchiveSize + 1; at-- > lowest;) {
    // The comment length at offset 20 must lead exactly to the end of the data. This passes over a
    // signature that merely occurs inside a comment, and also rejects archives with bytes
    // appended.
    if (b.compare(at, 4, "PK\x05\x06", 4) == 0 && at + kEmptyArchiveSize + Le(b, at + 20, 2) == b.size()) return at;
  }
  return std::nullopt;
}

// Raw deflate data into exactly `size` bytes; false when it is damaged, ends early or holds more.
bool Inflate(std::string_view in, std::string& out) {
  z_stream z{};
  // Negative window bits select raw deflate: zip entries carry no zlib header or checksum.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int code = inflate(&z, Z_FINISH);
  // zlib may fill the output before it has seen the end marker. One spare byte lets it go on: if
  // that byte gets used, the entry is longer than its directory says.
  if (code == Z_BUF_ERROR && z.avail_out == 0) {
    // The output is full: the stream must end right here, with no byte more.
    char extra;
    z.next_out = reinterpret_cast<Bytef*>(&extra);
    z.avail_out = 1;
    code = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) code = Z_DATA_ERROR;
  }
  // The size comparison catches a stream that ends properly but too early.
  const bool ok = code == Z_STREAM_END && z.total_out == out.size();
  inflateEnd(&z);
  return ok;
}

}  // namespace

// The archive is read here rather than through libzip, which converts every entry's time stamp
// through the local time zone (a file lookup each) and checks each CRC besides the one we need.
std::unique_ptr<Bundle> Bundle::OpenMemory(std::string_view bytes, const std::string& label) {
  if (bytes.size() < kEmptyArchiveSize) return Refuse(label, "too short to be a zip archive");
  std::optional<size_t> eocd = FindEndOfDirectory(bytes);
  if (!eocd) return Refuse(label, "not a zip archive");
  // From here on the offsets are those of the zip format's fixed fields, counted from the start of
  // each record.
  const uint32_t count = Le(bytes, *eocd + 10, 2);
  const uint32_t directorySize = Le(bytes, *eocd + 12, 4);
  const uint32_t directoryAt = Le(bytes, *eocd + 16, 4);
  if (Le(bytes, *eocd + 4, 2) != 0 || Le(bytes, *eocd + 6, 2) != 0 || Le(bytes, *eocd + 8, 2) != count)
    return Refuse(label, "an archive in several parts");
  // Added in 64 bits, since two 32-bit values near their maximum would wrap and pass.
  if (static_cast<uint64_t>(directoryAt) + directorySize > *eocd) return Refuse(label, "the directory lies outside the archive");

  // The constructor is private, so make_unique cannot be used here.
  std::unique_ptr<Bundle> bundle(new Bundle());
  uint64_t total = 0;
  size_t at = directoryAt;
  const size_t directoryEnd = directoryAt + static_cast<size_t>(directorySize);
  for (uint32_t i = 0; i < count; ++i) {
    // The fixed part of a directory entry is 46 bytes; it must fit before its fields are read.
    if (at + 46 > directoryEnd || bytes.compare(at, 4, "PK\x01\x02", 4) != 0)
      return Refuse(label, "directory entry " + std::to_string(i) + " is damaged");
    const uint32_t flags = Le(bytes, at + 8, 2);
    const uint32_t method = Le(bytes, at + 10, 2);
    const uint32_t crc = Le(bytes, at + 16, 4);
    const uint32_t packed = Le(bytes, at + 20, 4);
    const uint32_t size = Le(bytes, at + 24, 4);
    const size_t nameLength = Le(bytes, at + 28, 2);
    // Name, extra field and comment follow the fixed part; together they give the distance to the
    // next entry.
    const size_t skip = nameLength + Le(bytes, at + 30, 2) + Le(bytes, at + 32, 2);
    const size_t localAt = Le(bytes, at + 42, 4);
    if (at + 46 + skip > directoryEnd) return Refuse(label, "directory entry " + std::to_string(i) + " is damaged");
    std::string name(bytes.substr(at + 46, nameLength));
    // Advanced before the `continue` below, so that a folder entry is stepped over too.
    at += 46 + skip;
    if (!name.empty() && name.back() == '/') continue;  // folder entries hold nothing
    if (flags & 1) return Refuse(label, "entry " + name + " is encrypted");
    // 0 is stored, 8 is deflate.
    if (method != 0 && method != 8) return Refuse(label, "entry " + name + " is packed in an unknown way");
    if (bundle->texts_.count(name)) return Refuse(label, "entry " + name + " appears twice");
    // `total` never exceeds the limit, so this subtraction cannot wrap. The check comes before the
    // text is allocated, because `size` is only the archive's own claim.
    if (size > kMaxTextBytes - total)
      return Refuse(label, "entry " + name + " makes the texts larger than " + std::to_string(kMaxTextBytes) + " bytes");
    total += size;

    // The local header must name the same entry, and its data must lie before the directory.
    if (static_cast<uint64_t>(localAt) + 30 > directoryAt || bytes.compare(localAt, 4, "PK\x03\x04", 4) != 0 ||
        Le(bytes, localAt + 8, 2) != method || Le(bytes, localAt + 26, 2) != nameLength ||
        bytes.compare(localAt + 30, nameLength, name) != 0)
      return Refuse(label, "entry " + name + " has a damaged local header");
    // The extra field's length is read again from the local header, as it may differ from the one
    // in the directory.
    const uint64_t dataAt = static_cast<uint64_t>(localAt) + 30 + nameLength + Le(bytes, localAt + 28, 2);
    if (dataAt + packed > directoryAt) return Refuse(label, "entry " + name + " lies outside the archive");
    const std::string_view data = bytes.substr(static_cast<size_t>(dataAt), packed);

    // Sized in advance, as Inflate writes into the existing bytes and takes the string's size as
    // the expected length.
    std::string text(size, '\0');
    if (method == 0) {
      if (packed != size) return Refuse(label, "entry " + name + " has another size than its directory says");
      text.assign(data);
    } else if (!Inflate(data, text)) {
      return Refuse(label, "entry " + name + " is damaged or has another size than its directory says");
    }
    if (Crc32(text) != crc) return Refuse(label, "entry " + name + " fails its CRC");
    const size_t dot = name.rfind('.');
    // Only the last extension is cut: "a.b.txt" is found as "a.b". try_emplace keeps the first
    // entry when "Level1.txt" and "Level1.json" share a stem.
    if (dot != std::string::npos) bundle->byStem_.try_emplace(name.substr(0, dot), name);
    bundle->names_.push_back(name);
    // Must come last, since it moves the name away.
    bundle->texts_.emplace(std::move(name), std::move(text));
  }
  return bundle;
}

// An exact name wins over a stem. Each stem is stored together with its entry in texts_, so the
// second lookup cannot miss and needs no check.
const std::string* Bundle::Find(std::string_view entryName) const {
  if (auto it = texts_.find(entryName); it != texts_.end()) return &it->second;
  if (auto stem = byStem_.find(entryName); stem != byStem_.end()) return &texts_.find(stem->second)->second;
  return nullptr;
}

std::optional<std::string> Bundle::ReadText(std::string_view entryName) const {
  if (const std::string* text = Find(entryName)) return *text;
  return std::nullopt;
}

std::optional<std::string_view> Bundle::ViewText(std::string_view entryName) const {
  if (const std::string* text = Find(entryName)) return std::string_view(*text);
  return std::nullopt;
}

bool Bundle::Contains(std::string_view entryName) const { return Find(entryName) != nullptr; }

std::optional<std::string> Bundle::Pack(const Entries& entries) {
  // Views into the names in `entries`, which stays unchanged throughout.
  std::set<std::string_view> seen;
  for (const auto& [name, text] : entries) {
    if (name.empty() || !seen.insert(name).second) {
      Log::Error("Bundle: cannot pack an empty or repeated entry name \"" + name + "\"");
      return std::nullopt;
    }
  }
  // libzip by default writes no archive without entries, so the bare end record is built here: 4
  // signature bytes and 18 zeros make 22. OpenMemory reads it as a bundle with no entries.
  if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(kEmptyArchiveSize - 4, '\0');

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) {
    Log::Error(std::string("Bundle: cannot pack: ") + zip_error_strerror(&error));
    zip_error_fini(&error);
    return std::nullopt;
  }
  zip_source_keep(target);  // the bytes are read back after the archive is closed
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    Log::Error("Bundle: cannot pack: " + why);
    zip_error_fini(&error);
    zip_source_free(target);
    return std::nullopt;
  };
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) return fail(zip_error_strerror(&error));
  for (const auto& [name, text] : entries) {
    // The last argument 0 leaves the text's memory with the caller. libzip reads it only in
    // zip_close, so `entries` must live until then.
    zip_source_t* data = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // The archive owns the source only once zip_file_add succeeds.
      if (data) zip_source_free(data);
      // Copied first, as the message belongs to the archive that the next line frees.
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      return fail(name + ": " + why);
    }
    if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(archive, index, kDosTime, kDosDate, 0) != 0) {
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      return fail(name + ": " + why);
    }
  }
  // The compression happens here. A failed close leaves the archive open, so it still has to be
  // discarded.
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    return fail(why);
  }

  std::string bytes;
  if (zip_source_open(target) != 0) return fail("cannot read the packed archive");
  char buffer[65536];
  zip_int64_t n;
  while ((n = zip_source_read(target, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  zip_source_close(target);
  // 0 ends the loop normally; a negative count means the bytes are incomplete.
  if (n < 0) return fail("cannot read the packed archive");
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

// When packing fails, the file at `path` is not touched.
bool Bundle::Write(const std::string& path, const Entries& entries) {
  std::optional<std::string> bytes = Pack(entries);
  return bytes && Files::Write(path, *bytes);
}

}  // namespace engine
