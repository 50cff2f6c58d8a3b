// Reads arbitrary bytes as a command line, arguments split at zero bytes. Parsing never
// throws; a command line it accepts keeps the rules of the usage text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/OptionParser.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  rivo::ParsedOptions parsed = rivo::OptionParser::Parse(arguments);
  if (!parsed.IsValid()) return 0;
  const rivo::Options& options = parsed.options;
  Check(options.screenWidth >= 1 && options.screenWidth <= 16384);
  Check(options.screenHeight >= 1 && options.screenHeight <= 16384);
  Check(options.autoplay || (!options.levels && !options.maxGameSeconds && !options.reportFile));
  Check(!options.autoplay || options.scriptFile.empty());
  Check(!options.headless || options.screenshotFile.empty());
  Check(!options.levels || *options.levels >= 1);
  Check(!options.maxGameSeconds || *options.maxGameSeconds > 0.0f);
  Check(!options.dataDir || !options.dataDir->empty());
  return 0;
}
