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

std::unique_ptr<Bundle> Refuse(const std::string& label, const std::string& why) {
  Log::Error("Bundle: refused " + label + ": " + why);
  return nullptr;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

uint32_t Crc32(std::string_view data) { return Crc32Update(0, data.data(), data.size()); }

std::optional<uint32_t> Crc32OfFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f || !Files::IsFile(path)) {
    if (f) std::fclose(f);
    Log::Warning("Bundle: no file for CRC: " + path);
    return std::nullopt;
  }
  uint32_t crc = 0;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) crc = Crc32Update(crc, buffer, n);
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

std::unique_ptr<Bundle> Bundle::OpenMemory(std::string_view bytes, const std::string& label) {
  // libzip takes no bytes at all for an empty archive; a file cut to nothing is no bundle.
  if (bytes.size() < kEmptyArchiveSize) return Refuse(label, "too short to be a zip archive");
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Refuse(label, why);
  }
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    zip_source_free(source);
    return Refuse(label, why);
  }
  zip_error_fini(&error);

  std::unique_ptr<Bundle> bundle(new Bundle());
  uint64_t total = 0;
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), i, 0, &st) != 0) return Refuse(label, zip_strerror(archive.get()));
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
    if ((st.valid & needed) != needed) return Refuse(label, "entry " + std::to_string(i) + " lacks name, size or CRC");
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // folder entries hold nothing
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      return Refuse(label, "entry " + name + " is encrypted");
    if (bundle->texts_.count(name)) return Refuse(label, "entry " + name + " appears twice");
    if (st.size > kMaxTextBytes - total)
      return Refuse(label, "entry " + name + " makes the texts larger than " + std::to_string(kMaxTextBytes) + " bytes");
    total += st.size;

    zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
    if (!file) return Refuse(label, "entry " + name + ": " + zip_strerror(archive.get()));
    std::string text(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = text.empty() ? 0 : zip_fread(file, text.data(), text.size());
    // One byte more than the directory promises must not be there.
    char extra;
    zip_int64_t more = got >= 0 ? zip_fread(file, &extra, 1) : -1;
    std::string readError = got < 0 || more < 0 ? zip_file_strerror(file) : "";
    int closed = zip_fclose(file);
    if (got < 0 || more < 0) return Refuse(label, "entry " + name + ": " + readError);
    if (closed != 0) return Refuse(label, "entry " + name + ": " + zip_error_strerror(zip_get_error(archive.get())));
    if (static_cast<zip_uint64_t>(got) != st.size || more != 0)
      return Refuse(label, "entry " + name + " has another size than its directory says");
    if (Crc32(text) != st.crc) return Refuse(label, "entry " + name + " fails its CRC");
    bundle->names_.push_back(name);
    bundle->texts_.emplace(std::move(name), std::move(text));
  }
  return bundle;
}

const std::string* Bundle::Find(std::string_view entryName) const {
  if (auto it = texts_.find(entryName); it != texts_.end()) return &it->second;
  for (const std::string& name : names_) {
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && std::string_view(name).substr(0, dot) == entryName) return &texts_.find(name)->second;
  }
  return nullptr;
}

std::optional<std::string> Bundle::ReadText(std::string_view entryName) const {
  if (const std::string* text = Find(entryName)) return *text;
  return std::nullopt;
}

bool Bundle::Contains(std::string_view entryName) const { return Find(entryName) != nullptr; }

std::optional<std::string> Bundle::Pack(const Entries& entries) {
  std::set<std::string_view> seen;
  for (const auto& [name, text] : entries) {
    if (name.empty() || !seen.insert(name).second) {
      Log::Error("Bundle: cannot pack an empty or repeated entry name \"" + name + "\"");
      return std::nullopt;
    }
  }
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
    zip_source_t* data = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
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
  if (n < 0) return fail("cannot read the packed archive");
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

bool Bundle::Write(const std::string& path, const Entries& entries) {
  std::optional<std::string> bytes = Pack(entries);
  return bytes && Files::Write(path, *bytes);
}

}  // namespace engine
