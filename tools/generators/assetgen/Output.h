#pragma once
// Writes the generated files under the output folder and keeps the manifest.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Raster.h"
#include "Synth.h"

namespace assetgen {

struct Entry {
    std::string resource;  // path without extension, as the game asks for it
    std::string file;      // path relative to the output folder
    std::string kind;      // "picture" or "sound"
    std::string role;      // what the game uses it for
    uint64_t bytes = 0;
    int width = 0, height = 0;  // pictures
    int slice = 0;              // pictures: 9-slice border in pixels, 0 when not sliceable
    int samples = 0;            // sounds
    bool loop = false;          // sounds
};

class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // resource is "Folder/Name" without extension; a repeated resource is an error.
    bool Picture(const std::string& resource, const Image& img, const std::string& role, int slice = 0);
    bool Sound(const std::string& name, const Clip& clip, const std::string& role);

    // The manifest comes last, so an interrupted run leaves no manifest and runs again.
    bool WriteManifest() const;

    const std::vector<Entry>& Entries() const { return entries_; }
    // A picture written earlier in this run, for composing new ones; empty when unknown.
    Image Find(const std::string& resource) const;
    int Errors() const { return errors_; }
    // A fault found while generating: reported, and the run fails without a manifest.
    void Fail(const std::string& why);

private:
    bool WriteFile(const std::string& rel, const std::vector<uint8_t>& bytes);
    void RemoveStale() const;
    bool Claim(const std::string& resource);
    std::filesystem::path root_;
    std::vector<Entry> entries_;
    std::vector<Image> images_;  // parallel to entries_; empty for sounds
    mutable int errors_ = 0;
};

std::string JsonEscape(const std::string& s);

}  // namespace assetgen
