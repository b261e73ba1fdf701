#pragma once
// File helpers of the development tools. Input texts are resources found by name under a root
// folder, the way the engine loads text resources (with or without an extension); outputs are
// written whole or not at all, and no tool creates a folder: a missing one fails the write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devtools {

// "<root>/<name>.txt", "<root>/<name>.csv" or "<root>/<name>", the first that is a file.
std::optional<std::string> ReadResource(const std::string& root, const std::string& name);

// Replaces `path` with `text` (temporary file in the same folder, then a rename). Logs the error
// and answers false when the folder is missing or cannot be written.
bool WriteWhole(const std::string& path, std::string_view text);
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes);

// "\r\n" read as "\n", then split at "\n"; every line kept, empty ones too.
std::vector<std::string> SplitLines(std::string_view text);
// Split at `separator`, empty parts kept.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> NonEmpty(const std::vector<std::string>& parts);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// A whole number as the tools read one (a sign and digits, nothing else).
std::optional<int> ParseWhole(std::string_view text);

}  // namespace devtools
