#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad data: a malformed file or record. The message names the file and the member.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
