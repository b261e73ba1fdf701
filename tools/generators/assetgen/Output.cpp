/*
 * Turns finished images and clips into files under the root folder and keeps a record of them for
 * the manifest. Picture and Sound check the name, encode, write the file and only then add an
 * entry, with an image at the same index so that Find can hand pictures back for composing.
 * Failures in these steps are printed and counted in errors_, and the run goes on. WriteManifest
 * belongs at the end: it deletes files that the previous manifest lists and the present entries
 * lack, so calling it early would remove pictures still to come.
 */
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace assetgen {

namespace fs = std::filesystem;

// Escapes quotes, backslashes and newlines and passes other characters through, so names and roles
// must hold no other control characters.
std::string JsonEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

void Output::Fail(const std::string& why)
{
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    ++errors_;
}

// Checks the name without reserving it. The name is taken once the caller adds its entry, so after
// a failed write it is still free.
bool Output::Claim(const std::string& resource)
{
    for (const Entry& e : entries_) {
        if (e.resource == resource) {
            std::fprintf(stderr, "assetgen: %s generated twice\n", resource.c_str());
            ++errors_;
            return false;
        }
    }
    return true;
}

// Writes to a .part file next to the target and then renames it, so a broken write does not leave
// half a file under the real name.
bool Output::WriteFile(const std::string& rel, const std::vector<uint8_t>& bytes)
{
    fs::path path = root_ / rel;
    std::error_code ec;
    // The error code is not examined here: if the folder is missing, opening the file fails and is
    // reported below.
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".part";
    {
        // The inner block closes the stream before the rename; Windows can refuse to rename a file
        // that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
            ++errors_;
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        ++errors_;
        return false;
    }
    return true;
}

bool Output::Picture(const std::string& resource, const Image& img, const std::string& role, int slice)
{
    if (!Claim(resource)) return false;
    std::vector<uint8_t> png = EncodePng(img);
    Entry e;
    e.resource = resource;
    e.file = resource + ".png";
    e.kind = "picture";
    e.role = role;
    e.bytes = png.size();
    e.width = img.Width();
    e.height = img.Height();
    e.slice = slice;
    // The entry follows a successful write, so the manifest lists no file that failed.
    if (!WriteFile(e.file, png)) return false;
    entries_.push_back(std::move(e));
    images_.push_back(img);
    return true;
}

// Returns a copy, which the caller may paint on without changing the stored picture. An unknown
// name counts as an error and gives an empty image.
Image Output::Find(const std::string& resource) const
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].resource == resource) return images_[i];
    }
    std::fprintf(stderr, "assetgen: no picture %s to compose from\n", resource.c_str());
    ++errors_;
    return Image();
}

bool Output::Sound(const std::string& name, const Clip& clip, const std::string& role)
{
    std::string resource = "Sound/" + name;
    if (!Claim(resource)) return false;
    std::vector<uint8_t> wav = EncodeWav(clip);
    Entry e;
    e.resource = resource;
    e.file = resource + ".wav";
    e.kind = "sound";
    e.role = role;
    e.bytes = wav.size();
    e.samples = static_cast<int>(clip.Samples().size());
    e.loop = clip.Loops();
    if (!WriteFile(e.file, wav)) return false;
    entries_.push_back(std::move(e));
    // A sound has no picture, but an empty one keeps images_ in step with entries_; without it,
    // Find would return the wrong picture for later entries.
    images_.emplace_back();
    return true;
}

void Output::RemoveStale() const
{
    // Files this generator wrote last time and no longer makes; nothing else is touched.
    std::ifstream in(root_ / "manifest.json", std::ios::binary);
    // With no earlier manifest, as on a first run, there is nothing to remove.
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last argument turns exceptions off, so broken JSON gives a discarded value and the next
    // line returns without deleting.
    nlohmann::json old = nlohmann::json::parse(text, nullptr, false);
    if (old.is_discarded() || !old.contains("files") || !old["files"].is_array()) return;
    std::set<std::string> current;
    for (const Entry& e : entries_) current.insert(e.file);
    for (const auto& f : old["files"]) {
        std::string rel = f.value("path", std::string());
        // Skips files made again in this run, and paths that are empty, contain two dots in a row
        // or start with a slash, so that removal keeps to the root folder.
        if (rel.empty() || current.count(rel) || rel.find("..") != std::string::npos || rel[0] == '/') continue;
        std::error_code ec;
        fs::remove(root_ / rel, ec);
    }
}

bool Output::WriteManifest() const
{
    // Must come before the new manifest replaces the old one, which is the list it reads.
    RemoveStale();
    // Sorting pointers leaves entries_ in its own order, which images_ depends on. The manifest's
    // order then follows the file names, not the order of generation.
    std::vector<const Entry*> sorted;
    for (const Entry& e : entries_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->file < b->file; });

    std::ostringstream j;
    j << "{\n  \"generator\": \"plinkora_assetgen\",\n  \"version\": 1,\n";
    j << "  \"sampleRate\": " << kSampleRate << ",\n  \"files\": [\n";
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Entry& e = *sorted[i];
        j << "    {\"path\": \"" << JsonEscape(e.file) << "\", \"resource\": \"" << JsonEscape(e.resource)
          << "\", \"kind\": \"" << e.kind << "\", \"bytes\": " << e.bytes;
        if (e.kind == "picture") {
            j << ", \"width\": " << e.width << ", \"height\": " << e.height << ", \"slice\": " << e.slice;
        } else {
            j << ", \"samples\": " << e.samples << ", \"loop\": " << (e.loop ? "true" : "false");
        }
        // JSON allows no comma after the last element: of three files, the first two get one.
        j << ", \"role\": \"" << JsonEscape(e.role) << "\"}" << (i + 1 < sorted.size() ? "," : "") << "\n";
    }
    j << "  ]\n}\n";
    std::string text = j.str();
    fs::path path = root_ / "manifest.json";
    fs::path tmp = root_ / "manifest.json.part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace assetgen
