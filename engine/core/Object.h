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
  // Grows whenever an object is destroyed or freed: a cheap way to notice that one may have gone,
  // for those that keep plain pointers to objects.
  static uint64_t GetDestroyCount();
  // True from the moment destruction begins; references test absent from then on.
  bool IsDestroyed() const { return life_->object == nullptr; }

 protected:
  void MarkDestroyed();

 private:
  template <class T>
  friend class Ref;
  template <class... Args>
  friend class Event;
  std::shared_ptr<ObjectLife> life_;
  uint64_t instanceId_;
};

}  // namespace engine
