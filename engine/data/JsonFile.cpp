#include "engine/data/JsonFile.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/DataLimits.h"

namespace engine {
namespace {

// Follows the parse to name the member where nesting goes too deep.
class NestingGuard {
 public:
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (depth >= DataLimits::kMaxNesting) {
          throw DataError("member '" + Where() + "': nests deeper than " + std::to_string(DataLimits::kMaxNesting) +
                          " levels");
        }
        frames_.push_back({event == Json::parse_event_t::array_start, 0, {}});
        break;
      case Json::parse_event_t::key:
        frames_.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        Counted();
        break;
      case Json::parse_event_t::value:
        Counted();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    size_t index;  // of the element being read, in an array
    std::string key;  // of the member being read, in an object
  };

  void Counted() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  // The first members of the path; the rest of so deep a path says nothing more.
  std::string Where() const {
    constexpr size_t kShown = 6;
    std::string path;
    for (size_t i = 0; i < frames_.size() && i < kShown; ++i) {
      const Frame& frame = frames_[i];
      path += frame.array ? "[" + std::to_string(frame.index) + "]" : (path.empty() ? "" : ".") + frame.key;
    }
    if (frames_.size() > kShown) path += "...";
    return path;
  }

  std::vector<Frame> frames_;
};

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(name + ": cannot open " + file.string());
  // Read at most one byte past the limit: the size a file claims may not be what it gives.
  std::string text;
  char chunk[65536];
  while (text.size() <= DataLimits::kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw DataError(name + ": cannot read " + file.string());
  if (text.size() > DataLimits::kMaxFileBytes) {
    throw DataError(name + ": larger than " + std::to_string(DataLimits::kMaxFileBytes) +
                    " bytes, the most a data file may hold");
  }
  return ParseJsonText(text, name);
}

Json ParseJsonText(const std::string& text, const std::string& name) {
  try {
    return Json::parse(text, NestingGuard());
  } catch (const DataError& error) {
    throw DataError(name + ": " + error.what());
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
