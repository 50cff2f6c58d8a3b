#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data/DataError.h"

namespace engine {

Json ReadJsonFile(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(name + ": cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(name + ": cannot read " + file.string());
  return ParseJsonText(text.str(), name);
}

Json ParseJsonText(const std::string& text, const std::string& name) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {  // a syntax error, or a number beyond double range
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
    std::string detail = error.what();
    if (size_t end = detail.find("] "); end != std::string::npos) detail = detail.substr(end + 2);
    throw DataError(name + ": malformed JSON: " + detail);
  }
}

void WriteJsonFile(const std::filesystem::path& file, const Json& json) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    out.flush();
    if (!out) throw DataError("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, file, error);
  if (error) throw DataError("cannot replace " + file.string() + ": " + error.message());
}

}  // namespace engine
