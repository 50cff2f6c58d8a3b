#pragma once
#include <stdexcept>
#include <string>

namespace VelkGames {

// Raised by an operation that a class declares but does not support.
class NotImplemented : public std::logic_error {
 public:
  explicit NotImplemented(const std::string& operation) : std::logic_error(operation + " is not implemented") {}
};

}  // namespace VelkGames
