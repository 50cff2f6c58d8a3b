/*
 * Looks up the fields listed in kObjectEnvelope in a JSON entry and checks their types. For a
 * template entry it first refuses members that the table does not allow there, apart from
 * "template" itself.
 */
#include "engine/data/ObjectEnvelope.h"

namespace engine {
namespace {

std::string Member(const std::string& prefix, const std::string& name) {
  return prefix.empty() ? name : prefix + "." + name;
}

std::string TemplateEntryMembers() {
  std::string names;
  for (const EnvelopeField& field : kObjectEnvelope) {
    if (!field.inTemplateEntry) continue;
    if (!names.empty()) names += ", ";
    names += field.name;
  }
  // Turns the last comma into a word: "a, b, c" becomes "a, b and c", and a single name stays as
  // it is.
  const size_t last = names.rfind(", ");
  return last == std::string::npos ? names : names.replace(last, 2, " and ");
}

}  // namespace

Envelope ReadEnvelope(const Json& entry, const std::string& member, bool templateEntry) {
  if (templateEntry) {
    for (auto& [key, value] : entry.items()) {
      if (key == "template") continue;
      bool allowed = false;
      for (const EnvelopeField& field : kObjectEnvelope) allowed = allowed || (field.inTemplateEntry && key == field.name);
      if (!allowed) {
        throw DataError("member '" + Member(member, key) + "': a template entry takes only " + TemplateEntryMembers());
      }
    }
  }
  Envelope envelope{};
  for (size_t i = 0; i < std::size(kObjectEnvelope); ++i) {
    const EnvelopeField& field = kObjectEnvelope[i];
    auto it = entry.find(field.name);
    // An absent field leaves its slot null, so callers must test it.
    if (it == entry.end()) continue;
    if (it->type() != field.kind) FieldVisitor::Fail(Member(member, field.name), field.expected, *it);
    // Points into the entry instead of copying, so the entry must outlive the envelope.
    envelope[i] = &*it;
  }
  return envelope;
}

}  // namespace engine
