/*
 * Installs the signal handlers, parses the command line and runs Application with the window loop.
 * The exit status is 2 for a bad command line, 0 after --help, 1 for an exception caught here, and
 * otherwise Application's own result.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/OptionParser.h"
#include "app/StopSignals.h"
#include "engine/window/WindowLoop.h"

int main(int argc, char** argv) {
  rivo::StopSignals::Install();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  rivo::ParsedOptions parsed = rivo::OptionParser::Parse(arguments);
  // Tested before help, so "--help --levels 3" reports the missing --autoplay.
  if (!parsed.IsValid()) {
    std::cerr << "rivo: " << parsed.error << "\n" << rivo::OptionParser::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << rivo::OptionParser::Usage();
    return 0;
  }
  try {
    return rivo::Application(parsed.options, engine::WindowLoop::Run).Run();
  } catch (const std::exception& error) {  // a fault of ours: still a status a script can trust
    std::cerr << "rivo: internal error: " << error.what() << "\n";
    return 1;
  }
}
