/*
 * Decides whether a text may be opened as a web address, and escapes text for the log.
 * CheckWebAddress tests length, bytes and scheme in that order, then hands the part before the
 * path to CheckAuthority, which splits host from port and leaves the port to CheckPort. The first
 * failed test ends the check with its reason. Path, query and fragment get no test beyond length
 * and bytes.
 */
#include "engine/device/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

constexpr size_t kMaximumLength = 4096;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

bool IsHostNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

bool IsIpv6Char(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

WebAddressCheck Refuse(std::string problem) { return {false, std::move(problem)}; }

// The limit of five digits keeps std::stoi within int: "99999" converts and then fails the range
// test. An address ending in a bare colon arrives here with an empty port and is refused.
WebAddressCheck CheckPort(std::string_view port) {
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Refuse("the port is not a number");
  int value = std::stoi(std::string(port));
  if (value < 1 || value > 65535) return Refuse("the port is out of range");
  return {true, {}};
}

WebAddressCheck CheckAuthority(std::string_view authority) {
  // Only the authority is searched, so an '@' in the path or query is still accepted.
  if (authority.find('@') != std::string_view::npos) return Refuse("user info is not accepted");
  std::string_view host = authority;
  std::string_view port;
  bool hasPort = false;
  // Brackets keep the colons of an IPv6 host apart from the port's: "[::1]:8080" gives host "::1",
  // rest ":8080" and port "8080".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return Refuse("the IPv6 host is not closed");
    host = authority.substr(1, close - 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return Refuse("unexpected text after the host");
      port = rest.substr(1);
      hasPort = true;
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsIpv6Char)) return Refuse("the IPv6 host is malformed");
  } else {
    // The first colon splits, so "a:1:2" yields port "1:2", which CheckPort refuses.
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      hasPort = true;
    }
    if (host.empty()) return Refuse("there is no host");
    if (!std::all_of(host.begin(), host.end(), IsHostNameChar))
      return Refuse("the host has characters a host name cannot have");
    if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
      return Refuse("the host name is malformed");
  }
  return hasPort ? CheckPort(port) : WebAddressCheck{true, {}};
}

}  // namespace

WebAddressCheck CheckWebAddress(std::string_view address) {
  if (address.size() > kMaximumLength) return Refuse("longer than 4096 characters");
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return Refuse("spaces, control and non-ASCII characters are not accepted");
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else {
    return Refuse("only http:// and https:// addresses are opened");
  }
  return CheckAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

std::string PrintableAddress(std::string_view address) {
  std::string printable;
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal "\x0a" in the address cannot be mistaken for an
    // escaped newline.
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      // Room for a backslash, 'x', two hex digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      printable += escaped;
    } else {
      printable += c;
    }
  }
  return printable;
}

}  // namespace engine
