#pragma once
#include <string_view>

namespace engine {

// A linked vertex + fragment shader pair, from sources without their version line (GlApi.h
// adds it). Throws std::runtime_error with the driver's log when a stage does not compile or
// the pair does not link.
class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned GetId() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine
