#pragma once
// Internal to engine/render: how resource paths become files of the shipped folder.
#include <string>
#include <string_view>

namespace engine::detail {

// The shipped folder: Files::AssetsFolder (AppConfig assetsDir, else the build's folder).
std::string AssetsRoot();
// "Textures/UI/Diamond" -> "<assets>/Textures/UI/Diamond.png" (a given ".png" is kept).
std::string PictureFile(std::string_view resourcePath);
// "file:///a/b" -> "/a/b"; other texts unchanged.
std::string StripFileUrl(std::string_view pathOrUrl);
// "a/b/Diamond.png" -> "Diamond".
std::string FileStem(std::string_view path);

void ClearTextureCache();

}  // namespace engine::detail
