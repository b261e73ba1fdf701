#pragma once
// Reading the output back: every listed file decodes as what the manifest says.

#include <string>

namespace assetgen {

// Decodes every picture and sound named in DIR/manifest.json and checks sizes,
// formats and content; prints each fault and returns how many there were.
int VerifyOutput(const std::string& dir);

// All pictures of DIR on one sheet, for looking at them; folder prefixes select.
bool WriteContactSheet(const std::string& dir, const std::string& file, const std::string& prefix, int cell = 80);

}  // namespace assetgen
