#pragma once
#include <string>
#include <string_view>

namespace engine {

struct WebAddressCheck {
  bool accepted = false;
  std::string problem;  // why it was refused
};

// Accepts "http://" or "https://" with a host name or IP address, an optional port, and a
// path, query and fragment of printable ASCII. Refused: other schemes, no host, user info
// ("https://bank.example@evil.example"), spaces, control and non-ASCII bytes.
WebAddressCheck CheckWebAddress(std::string_view address);

// The address with control and non-ASCII bytes escaped, safe to put in a log line.
std::string PrintableAddress(std::string_view address);

}  // namespace engine
