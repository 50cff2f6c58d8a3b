#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct ObjectLife {
  Object* object;
};

// Base of everything a scene holds (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceId() const { return instanceId_; }
  // The id of the newest object made so far: a cheap way to notice that anything was made.
  static uint64_t GetNewestInstanceId();
  // True from the moment destruction begins; references test absent from then on.
  bool IsDestroyed() const { return life_->object == nullptr; }

 protected:
  void MarkDestroyed() { life_->object = nullptr; }

 private:
  template <class T>
  friend class Ref;
  template <class... Args>
  friend class Event;
  std::shared_ptr<ObjectLife> life_;
  uint64_t instanceId_;
};

}  // namespace engine
