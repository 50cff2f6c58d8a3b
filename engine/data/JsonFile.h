#pragma once
#include <filesystem>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace engine {

// Parses a JSON file. Throws DataError starting with `name` when the file cannot be read, is
// not well-formed JSON (with the line and column) or is over a limit of DataLimits: its size,
// or nesting, which is refused while parsing (naming the member) before it can exhaust the stack.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& name);
Json ParseJsonText(const std::string& text, const std::string& name);

// Writes JSON indented for people to edit, replacing the file only once the text is complete.
// Throws DataError when it cannot be written.
void WriteJsonFile(const std::filesystem::path& file, const Json& json);

}  // namespace engine
