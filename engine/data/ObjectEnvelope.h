#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace engine {

// The members of an object entry around its components' fields: the one list the reader checks
// and the writer writes, in the writer's order.
enum class EnvelopeMember { Name, Active, Transform, Components, Children };

struct EnvelopeField {
  const char* name;
  Json::value_t kind;
  const char* expected;     // what the kind is called in an error
  bool inTemplateEntry;     // whether an entry placing a template may give it
};

inline constexpr EnvelopeField kObjectEnvelope[] = {
    {"name", Json::value_t::string, "a string", true},
    {"active", Json::value_t::boolean, "true or false", true},
    {"transform", Json::value_t::object, "an object", true},
    {"components", Json::value_t::array, "an array", false},
    {"children", Json::value_t::array, "an array", false},
};

constexpr const char* EnvelopeName(EnvelopeMember member) { return kObjectEnvelope[static_cast<size_t>(member)].name; }

// An entry's envelope members, each null when absent; indexed by EnvelopeMember.
using Envelope = std::array<const Json*, std::size(kObjectEnvelope)>;

// Reads the envelope of entry (an object) at member; a member of the wrong kind is a DataError.
// A template entry ("template" given) takes no members beyond the template and those allowed it.
Envelope ReadEnvelope(const Json& entry, const std::string& member, bool templateEntry);

inline const Json* Get(const Envelope& envelope, EnvelopeMember member) {
  return envelope[static_cast<size_t>(member)];
}

}  // namespace engine
