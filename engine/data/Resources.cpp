/*
 * Keeps templates, asset records and parsed scenes in maps that are searched before a file is
 * read. Loads nest: the object reader and the asset codecs call back into LoadTemplate and
 * LoadShared for the files they refer to. Each of these loads holds a Reading, so reading_ is the
 * stack of files in progress. ReadFile takes a document from readAhead_ before it goes to disk.
 */
#include "engine/data/Resources.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileReader.h"

namespace engine {

class Resources::Reading {
 public:
  Reading(Resources& resources, const std::string& path) : reading_(resources.reading_) {
    // With A and B in progress, asking for A again gives "A.json: refers back to itself through A
    // -> B -> A". The throw comes before the push, so the stack is unchanged.
    if (std::find(reading_.begin(), reading_.end(), path) != reading_.end()) {
      std::string chain;
      for (const std::string& each : reading_) chain += each + " -> ";
      throw DataError(path + ".json: refers back to itself through " + chain + path);
    }
    reading_.push_back(path);
  }
  // Removes the last path, which is this one's as long as Readings are locals that end in reverse
  // order.
  ~Reading() { reading_.pop_back(); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

 private:
  std::vector<std::string>& reading_;
};

Resources::Resources(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {}

namespace {

std::filesystem::path DataFile(const std::filesystem::path& root, const std::string& path) {
  std::filesystem::path file = root / path;
  file += ".json";
  return file;
}

// Strings in a parsed file that name a data file under root.
void CollectDataFiles(const Json& value, const std::filesystem::path& root, std::vector<std::string>& found) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    std::error_code error;
    // Any string that happens to match a file counts, at the cost of one needless parse. The error
    // code overload makes a file system error count as no file instead of throwing.
    if (IsAssetPath(text) && std::filesystem::is_regular_file(DataFile(root, text), error)) found.push_back(text);
  } else if (value.is_structured()) {
    for (const Json& each : value) CollectDataFiles(each, root, found);
  }
}

}  // namespace

Json Resources::ReadFile(const std::string& path) {
  CheckAssetPath(path);
  if (auto ahead = readAhead_.find(path); ahead != readAhead_.end()) {
    // Moved out, so a document read ahead serves one read; a second one goes to disk.
    Json file = std::move(ahead->second);
    readAhead_.erase(ahead);
    return file;
  }
  return ReadJsonFile(DataFile(root_, path), path + ".json");
}

void Resources::ReadSceneAhead(const std::string& name) {
  std::vector<std::string> pending{"Scenes/" + name};
  std::set<std::string> seen;
  while (!pending.empty()) {
    std::string path = std::move(pending.back());
    pending.pop_back();
    // A path may be pending several times but is read once, which also ends the loop when two
    // files name each other.
    if (!seen.insert(path).second || !IsAssetPath(path)) continue;
    try {
      Json file = ReadJsonFile(DataFile(root_, path), path + ".json");
      // Must come before the next line, which moves the document away.
      CollectDataFiles(file, root_, pending);
      readAhead_.emplace(std::move(path), std::move(file));
    } catch (const DataError&) {
      // the build reads it again and says what is wrong
    }
  }
}

Ref<GameObject> Resources::Load(const std::string& path) {
  try {
    return Ref<GameObject>(&LoadTemplate(path));
  } catch (const DataError& error) {
    Log::Error(error.what());
    return {};
  }
}

GameObject& Resources::LoadTemplate(const std::string& path) {
  // A kept template may have been destroyed since, leaving a null Ref; it is then read again and
  // the entry replaced. The search precedes Reading, so a finished template can be used by many
  // files without looking like a cycle.
  if (auto kept = templates_.find(path); kept != templates_.end() && kept->second) return *kept->second;
  Reading reading(*this, path);
  Json file = ReadFile(path);
  GameObject& root = ObjectFileReader(world_, this, path + ".json").ReadTemplate(file);
  templates_[path] = Ref<GameObject>(&root);
  return root;
}

const std::string* Resources::TemplatePath(const GameObject& root) const {
  for (auto& [path, kept] : templates_) {
    // The address of the map's key stays valid while other entries are added.
    if (kept == &root) return &path;
  }
  return nullptr;
}

std::shared_ptr<void> Resources::LoadShared(const AssetType& type, const std::string& path) {
  // The type is part of the key, so one file read as two types gives two separate records.
  auto key = std::make_pair(type.type, path);
  if (auto kept = assets_.find(key); kept != assets_.end()) return kept->second;
  Reading reading(*this, path);
  Json file = ReadFile(path);
  std::shared_ptr<void> value;
  try {
    value = type.read(file, resolver_);
  } catch (const DataError& error) {
    throw DataError(path + ".json: " + error.what());
  } catch (const Json::exception& error) {  // a field codec that took a value without checking its kind
    throw DataError(path + ".json: " + error.what());
  }
  // Stored only after a full read, so a failed file is tried again at the next request.
  assets_.emplace(key, value);
  return value;
}

std::vector<GameObject*> Resources::BuildScene(const std::string& name) {
  std::string path = "Scenes/" + name;
  Reading reading(*this, path);
  // What was read ahead for this scene and is still unused is not needed now: it goes.
  struct ForgetReadAhead {
    std::map<std::string, Json, std::less<>>& files;
    ~ForgetReadAhead() { files.clear(); }
  } forget{readAhead_};
  auto kept = scenes_.find(path);
  // The reader keeps pointers into this document while it builds; map entries do not move when
  // others are added. If ReadFile throws, no entry is made.
  if (kept == scenes_.end()) kept = scenes_.emplace(path, ReadFile(path)).first;
  return ObjectFileReader(world_, this, path + ".json").ReadScene(kept->second);
}

}  // namespace engine
