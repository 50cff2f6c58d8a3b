#include "engine/device/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(WebAddress, AcceptsOnlyHttpAndHttpsWithAHost) {
  struct Case {
    std::string address;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/Policy?lang=en#top", true},
      {"https://sub.example.co.uk:8443/a/b", true},
      {"https://192.168.0.1/", true},
      {"http://[::1]:8080/x", true},
      {"https://example.com/?q=$(rm -rf ~)", false},  // the space
      {"https://example.com/?q=$(touch;x)`id`|&>", true},  // metacharacters are only text
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http:example.com", false},
      {"https://:443/", false},
      {"https://user:secret@example.com/", false},
      {"https://good.example\\@evil.example/", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\npath", false},
      {"https://ex\xc3\xa4mple.com/", false},
      {"https://example.com:0/", false},
      {"https://example.com:99999/", false},
      {"https://example.com:http/", false},
      {"https://-rf.example/", false},
      {"https://[::1/", false},
      {"--help", false},
      {"", false},
      {"https://example.com/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    WebAddressCheck check = CheckWebAddress(c.address);
    EXPECT_EQ(check.accepted, c.accepted) << c.address.substr(0, 80) << ": " << check.problem;
    EXPECT_EQ(check.problem.empty(), check.accepted) << c.address.substr(0, 80);
  }
}

TEST(WebAddress, PrintableFormEscapesControlAndNonAsciiBytes) {
  EXPECT_EQ(PrintableAddress("https://a.b/\x1b[2J\n\xff"), "https://a.b/\\x1b[2J\\x0a\\xff");
  EXPECT_EQ(PrintableAddress("https://a.b/c?d=1"), "https://a.b/c?d=1");
}

}  // namespace
}  // namespace engine
