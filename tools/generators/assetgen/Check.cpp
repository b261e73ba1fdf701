/*
 * Reads generated files back through the manifest and compares them with what it records.
 * VerifyOutput walks the manifest's file list, loads each file whole and sends it to the picture
 * or sound check by its kind, adding up the faults and carrying on, so one bad file does not hide
 * the next. WriteContactSheet walks the same list but skips what it cannot decode, and lays the
 * chosen pictures out on one checkered sheet. Both need LoadManifest to accept the manifest first.
 */
#include "Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "Raster.h"
#include "Synth.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty vector, just like an empty file; VerifyOutput
// reports both as missing.
std::vector<uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool LoadManifest(const std::string& dir, nlohmann::json& out)
{
    std::vector<uint8_t> text = ReadAll(fs::path(dir) / "manifest.json");
    // The last argument turns parse exceptions off: bad or empty text comes back as a discarded
    // value, so a missing manifest takes the same path as a malformed one.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded() || !out.contains("files") || !out["files"].is_array()) {
        std::fprintf(stderr, "verify: %s/manifest.json is missing or malformed\n", dir.c_str());
        return false;
    }
    return true;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    // Little-endian, lowest byte first: 44 AC 00 00 gives 0xAC44 = 44100. The top byte is widened
    // to unsigned before the shift, because 0x80 or more shifted by 24 does not fit an int. The
    // caller must make sure at + 3 is in range.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

int CheckPicture(const fs::path& path, const std::vector<uint8_t>& bytes, const nlohmann::json& e)
{
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "verify: %s does not decode as PNG\n", path.string().c_str());
        return 1;
    }
    int faults = 0;
    if (w != e.value("width", -1) || h != e.value("height", -1)) {
        std::fprintf(stderr, "verify: %s is %dx%d, manifest says %dx%d\n", path.string().c_str(), w, h, e.value("width", -1), e.value("height", -1));
        ++faults;
    }
    long visible = 0;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) visible += px[i * 4 + 3] > 0;
    if (visible == 0) {
        std::fprintf(stderr, "verify: %s is empty\n", path.string().c_str());
        ++faults;
    }
    int slice = e.value("slice", 0);
    // A middle strip must remain to stretch: 30 on a 128 px side passes, 64 does not. An absent
    // slice counts as 0 and passes.
    if (slice < 0 || slice * 2 >= std::min(w, h)) {
        std::fprintf(stderr, "verify: %s has a 9-slice border of %d that does not fit\n", path.string().c_str(), slice);
        ++faults;
    }
    stbi_image_free(px);
    return faults;
}

int CheckSound(const fs::path& path, const std::vector<uint8_t>& b, const nlohmann::json& e)
{
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "verify: %s: %s\n", path.string().c_str(), what);
        return 1;
    };
    // The size test comes first so the fixed header offsets below can be read. The checks accept
    // only the plain 44-byte layout, with the data chunk at 36 and samples from 44 to the end.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return fail("not a RIFF/WAVE file");
    if (U32(b, 4) != b.size() - 8) return fail("RIFF size does not match the file");
    if (U16(b, 20) != 1 || U16(b, 22) != 1 || U32(b, 24) != kSampleRate || U16(b, 34) != 16)
        return fail("not 16-bit PCM mono at 44.1 kHz");
    uint32_t data = U32(b, 40);
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || data + 44 != b.size()) return fail("bad data chunk");
    size_t n = data / 2;
    if (static_cast<int>(n) != e.value("samples", -1)) return fail("sample count differs from the manifest");
    // 44100 / 50 = 882 samples. Passing this also means n is not 0, which the n - 1 below relies
    // on.
    if (n < kSampleRate / 50) return fail("shorter than 20 ms");
    int peak = 0;
    // The cast to int16_t restores the sign; widening to int before abs lets -32768 become 32768,
    // which then counts as clipping.
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(U16(b, 44 + i * 2)))));
    if (peak < 3000) return fail("nearly silent");
    if (peak >= 32767) return fail("clips at full scale");
    if (!e.value("loop", false)) {
        // One-shot clips start and end at rest, so they never click.
        int first = std::abs(static_cast<int16_t>(U16(b, 44)));
        int last = std::abs(static_cast<int16_t>(U16(b, 44 + (n - 1) * 2)));
        if (first > 64 || last > 64) return fail("does not start and end at rest");
    } else {
        // A loop joins smoothly: the step from the last sample to the first is like any other step.
        int a = static_cast<int16_t>(U16(b, 44 + (n - 1) * 2)), z = static_cast<int16_t>(U16(b, 44));
        // The allowed jump scales with loudness: a peak of 12000 permits a step of 3000.
        if (std::abs(a - z) > peak / 4) return fail("loop seam jumps");
    }
    return 0;
}

}  // namespace

int VerifyOutput(const std::string& dir)
{
    nlohmann::json m;
    if (!LoadManifest(dir, m)) return 1;
    int faults = 0;
    for (const auto& e : m["files"]) {
        fs::path path = fs::path(dir) / e.value("path", std::string());
        std::vector<uint8_t> bytes = ReadAll(path);
        if (bytes.empty()) {
            std::fprintf(stderr, "verify: %s is missing\n", path.string().c_str());
            ++faults;
            continue;
        }
        // A size mismatch is counted but the file is still decoded, so one file can add several
        // faults.
        if (bytes.size() != e.value("bytes", 0ull)) {
            std::fprintf(stderr, "verify: %s has %zu bytes, manifest says %llu\n", path.string().c_str(), bytes.size(), e.value("bytes", 0ull));
            ++faults;
        }
        std::string kind = e.value("kind", std::string());
        if (kind == "picture") {
            faults += CheckPicture(path, bytes, e);
        } else if (kind == "sound") {
            faults += CheckSound(path, bytes, e);
        } else {
            std::fprintf(stderr, "verify: %s has unknown kind\n", path.string().c_str());
            ++faults;
        }
    }
    std::printf("verify: %zu files, %d faults\n", m["files"].size(), faults);
    return faults;
}

bool WriteContactSheet(const std::string& dir, const std::string& file, const std::string& prefix, int cell)
{
    nlohmann::json m;
    if (!LoadManifest(dir, m)) return false;
    const int cols = cell > 120 ? 8 : 16;
    std::vector<std::vector<uint8_t>> pics;
    std::vector<std::pair<int, int>> sizes;
    for (const auto& e : m["files"]) {
        if (e.value("kind", std::string()) != "picture") continue;
        std::string path = e.value("path", std::string());
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test; an empty prefix selects every picture.
        if (path.rfind(prefix, 0) != 0) continue;
        std::vector<uint8_t> bytes = ReadAll(fs::path(dir) / path);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
        if (!px) continue;
        pics.emplace_back(px, px + static_cast<size_t>(w) * h * 4);
        sizes.emplace_back(w, h);
        stbi_image_free(px);
    }
    // Rounds up: 17 pictures in 16 columns need 2 rows. With no pictures rows is 0, and the sheet
    // is still one cell high.
    int rows = static_cast<int>((pics.size() + cols - 1) / cols);
    Image sheet(cols * cell, std::max(1, rows) * cell);
    sheet.Clear(Hex(0x5A6275));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            if ((x + y) % 2) sheet.Fill(Box(x * cell + cell * 0.5f, y * cell + cell * 0.5f, cell * 0.5f, cell * 0.5f), Hex(0x6B7387));
        }
    }
    for (size_t i = 0; i < pics.size(); ++i) {
        auto [w, h] = sizes[i];
        Image pic = Image::FromRgba8(w, h, pics[i].data());
        // Pictures are shrunk to leave 3 px at both ends of the longer side and never enlarged:
        // 128 px in an 80 px cell gives 74 / 128, about 0.58.
        float s = std::min(1.0f, (cell - 6.0f) / std::max(w, h));
        int cx = static_cast<int>(i % cols), cy = static_cast<int>(i / cols);
        sheet.Draw(pic, cx * cell + (cell - w * s) * 0.5f, cy * cell + (cell - h * s) * 0.5f, s);
    }
    std::vector<uint8_t> png = EncodePng(sheet);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace assetgen
