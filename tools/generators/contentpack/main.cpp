// plinkora_contentpack SRC_DIR OUT_DIR: packs the authored content for shipping.
//
// What it writes (the shipped folder is OUT_DIR, build/assets in the build):
//   SRC_DIR/levels/<bundle>/<Entry>.txt  ->  OUT_DIR/Level/<bundle>.zip
//       one zip per bundle folder (chapter1..chapter10, colorful, mode), so the
//       bundle "Level/chapter1" is the file Level/chapter1.zip; each entry is a
//       text asset named as its source file without ".txt" ("Level1", "Mode7"),
//       stored uncompressed with its CRC-32, in numeric order of the names, with
//       a fixed time stamp and attributes, so that a rebuild is byte-identical.
//   SRC_DIR/tables/<name>.csv  ->  OUT_DIR/Table/<name>.csv, copied as they are
//       (the tables "Quest", "dailyQuest", "dailylogin" and "iap").
// Every file is written to a temporary name first and renamed when complete;
// each zip is read back and compared with its sources before the rename.

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2020-01-01 00:00:00 in MS-DOS form: the stamp every entry carries.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// One archive member held in memory: the source's stem and its exact bytes. WriteZip lends these
// bytes to libzip and VerifyZip compares against them, so the list must not change between the two
// calls.
struct Entry {
    std::string name;
    std::string data;
};

// Names become file names and zip entry names, so only ASCII letters, digits, '_' and '-' pass,
// whatever the locale. "Level 1" and "a.b" are refused, and so is an empty name.
bool SafeName(const std::string& s)
{
    if (s.empty()) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

// Opens in binary mode so that line ends reach the archive unchanged. An empty file is a success
// with empty data.
bool ReadFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// "Level12" sorts after "Level9": by the text before the trailing number, then by the number.
bool NaturalLess(const std::string& a, const std::string& b)
{
    // "Level12" becomes ("Level", 12). A name without a trailing number gets -1, so "Mode" sorts
    // before "Mode0".
    auto split = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') {
            --i;
        }
        const std::string digits = s.substr(i);
        return std::make_pair(s.substr(0, i), digits.empty() ? -1L : std::stol(digits));
    };
    const auto x = split(a);
    const auto y = split(b);
    // "Level01" and "Level1" split into equal pairs; comparing the full text then keeps the order
    // the same on every run.
    return x != y ? x < y : a < b;
}

// The temporary file sits beside its target, so the rename stays within one folder and replaces an
// older copy in a single step. A failed write leaves the old target as it was.
bool WriteAtomically(const fs::path& path, const std::string& data)
{
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            return false;
        }
    }
    // The inner scope has ended by now, so the stream is flushed and closed before the file takes
    // its final name.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Returns false in every case, so that a caller can report and give up in one return statement.
bool Fail(const std::string& what)
{
    std::fprintf(stderr, "plinkora_contentpack: %s\n", what.c_str());
    return false;
}

// Builds the archive under its temporary name. Each failure path must discard the archive handle,
// which drops the pending changes and frees it.
bool WriteZip(const fs::path& tmp, const std::vector<Entry>& entries)
{
    std::error_code ec;
    // Clears what an interrupted run may have left. The error is ignored because the file is
    // normally absent.
    fs::remove(tmp, ec);
    int err = 0;
    zip_t* za = zip_open(tmp.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        // A failed zip_open gives no archive to ask for a message, only a code, so the text comes
        // from a separate error object that has to be released.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const std::string msg = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return Fail("cannot create " + tmp.string() + ": " + msg);
    }
    for (const Entry& e : entries) {
        // The buffer outlives the archive: libzip reads sources at zip_close.
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        if (!src) {
            zip_discard(za);
            return Fail("cannot add " + e.name);
        }
        // On success the archive takes ownership of src; on failure it is still ours, hence the
        // zip_source_free below. Entries get their indexes in the order they are added, and
        // VerifyZip relies on that.
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            const std::string msg = zip_strerror(za);
            zip_source_free(src);
            zip_discard(za);
            return Fail("cannot add " + e.name + ": " + msg);
        }
        const auto i = static_cast<zip_uint64_t>(idx);
        // Fixed method, time and mode keep the clock and the source files' permissions out of the
        // archive. Unix modes live in the upper 16 bits of the attributes: 0100644 is a regular
        // file with rw-r--r--.
        if (zip_set_file_compression(za, i, ZIP_CM_STORE, 0) != 0 || zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            zip_discard(za);
            return Fail("cannot set the attributes of " + e.name);
        }
    }
    // The archive is actually written here. A failed zip_close leaves the handle open, so it still
    // needs zip_discard.
    if (zip_close(za) != 0) {
        const std::string msg = zip_strerror(za);
        zip_discard(za);
        return Fail("cannot write " + tmp.string() + ": " + msg);
    }
    return true;
}

// Reads the archive back: same entries, same bytes, CRCs that hold.
bool VerifyZip(const fs::path& path, const std::vector<Entry>& entries)
{
    int err = 0;
    zip_t* za = zip_open(path.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        return Fail("cannot reopen " + path.string());
    }
    // With equal counts, comparing index by index also proves the order and rules out extra
    // entries.
    bool ok = zip_get_num_entries(za, 0) == static_cast<zip_int64_t>(entries.size());
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || entries[i].name != st.name || st.size != entries[i].data.size()) {
            ok = false;
            break;
        }
        zip_file_t* f = zip_fopen_index(za, i, 0);
        if (!f) {
            ok = false;
            break;
        }
        std::string data(static_cast<size_t>(st.size), '\0');
        // Reading to the end makes libzip check the entry's CRC.
        const zip_int64_t n = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
        // One byte more than expected must read as 0, the end of the entry. A longer entry gives 1
        // and a read error a negative value. For an empty entry this is the only read.
        char extra = 0;
        const zip_int64_t tail = zip_fread(f, &extra, 1);
        zip_fclose(f);
        ok = n == static_cast<zip_int64_t>(data.size()) && tail == 0 && data == entries[i].data;
    }
    // The archive was opened read-only, so there is nothing to save; discarding just frees it.
    zip_discard(za);
    return ok ? true : Fail(path.string() + " does not read back as written");
}

// Packs one folder in the order collect, sort, write, verify, rename. The finished zip appears
// only after the check has passed, so a failure before that leaves an earlier target in place.
bool PackBundle(const fs::path& folder, const fs::path& outDir)
{
    const std::string bundle = folder.filename().string();
    if (!SafeName(bundle)) {
        return Fail("bundle folder name '" + bundle + "' is not [A-Za-z0-9_-]+");
    }
    std::vector<Entry> entries;
    for (const auto& item : fs::directory_iterator(folder)) {
        // Subfolders and files with other extensions are skipped without a message.
        if (!item.is_regular_file() || item.path().extension() != ".txt") {
            continue;
        }
        Entry e;
        e.name = item.path().stem().string();
        if (!SafeName(e.name)) {
            return Fail("entry name '" + e.name + "' in " + bundle + " is not [A-Za-z0-9_-]+");
        }
        if (!ReadFile(item.path(), e.data)) {
            return Fail("cannot read " + item.path().string());
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) {
        return Fail("bundle folder " + folder.string() + " holds no .txt source");
    }
    // Directory iteration has no defined order, so without this sort two builds of the same
    // sources could differ.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return NaturalLess(a.name, b.name); });
    const fs::path target = outDir / (bundle + ".zip");
    const fs::path tmp = outDir / (bundle + ".zip.tmp");
    // Whichever of the two steps fails has already printed the reason; only the temporary file is
    // left to clean up.
    if (!WriteZip(tmp, entries) || !VerifyZip(tmp, entries)) {
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        return Fail("cannot rename " + tmp.string() + ": " + ec.message());
    }
    std::printf("%s: %zu entries\n", target.string().c_str(), entries.size());
    return true;
}

// Copies stop at the first failure, and tables written before it stay in place. A folder without
// any .csv file counts as success.
bool CopyTables(const fs::path& tables, const fs::path& outDir)
{
    if (!fs::is_directory(tables)) {
        return Fail("no tables folder " + tables.string());
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(tables)) {
        if (item.is_regular_file() && item.path().extension() == ".csv") {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        if (!SafeName(name)) {
            return Fail("table name '" + name + "' is not [A-Za-z0-9_-]+");
        }
        std::string data;
        if (!ReadFile(file, data)) {
            return Fail("cannot read " + file.string());
        }
        if (!WriteAtomically(outDir / (name + ".csv"), data)) {
            return Fail("cannot write " + (outDir / (name + ".csv")).string());
        }
        std::printf("%s\n", (outDir / (name + ".csv")).string().c_str());
    }
    return true;
}

} // namespace

// Exit code 2 means wrong usage, 1 a failure that has been reported, 0 success. The bundles are
// packed before the tables, and the first bundle that fails ends the run.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: plinkora_contentpack SRC_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path src(argv[1]);
    const fs::path out(argv[2]);
    const fs::path levels = src / "levels";
    if (!fs::is_directory(levels)) {
        Fail("no levels folder " + levels.string());
        return 1;
    }
    std::error_code ec;
    const fs::path levelOut = out / "Level";
    const fs::path tableOut = out / "Table";
    fs::create_directories(levelOut, ec);
    fs::create_directories(tableOut, ec);
    if (ec) {
        Fail("cannot create the output folders under " + out.string() + ": " + ec.message());
        return 1;
    }
    std::vector<fs::path> bundles;
    for (const auto& item : fs::directory_iterator(levels)) {
        // Loose files directly under levels belong to no bundle and are passed over.
        if (item.is_directory()) {
            bundles.push_back(item.path());
        }
    }
    std::sort(bundles.begin(), bundles.end());
    for (const fs::path& folder : bundles) {
        if (!PackBundle(folder, levelOut)) {
            return 1;
        }
    }
    return CopyTables(src / "tables", tableOut) ? 0 : 1;
}
