// Reads arbitrary text as a record with every field kind. Bad text must end in DataError, and
// whatever was read must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "tests/engine/data/DataTestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  datatest::Everything record;
  try {
    engine::FromJsonText(text, record);
  } catch (const engine::DataError&) {
    return 0;
  }
  std::string written = engine::ToJsonText(record);
  datatest::Everything again;
  engine::FromJsonText(written, again);
  if (engine::ToJsonText(again) != written) __builtin_trap();
  return 0;
}
