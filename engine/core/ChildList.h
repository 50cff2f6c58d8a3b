/*
 * Keeps an ordered array of child pointers that starts inside the object and moves to a heap block
 * when it is full. capacity_ alone tells which union member is in use, so access goes through
 * Data(). The list owns its block but not the children.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class Transform;

// A transform's children in order. The usual few sit inline, so a walk down the hierarchy reads
// no separate block for them; more move to the heap.
class ChildList {
 public:
  ChildList() = default;
  ~ChildList() {
    if (OnHeap()) delete[] heap_;
  }
  // A copy would share the heap block, and both lists would delete it.
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  Transform* const* begin() const { return Data(); }
  Transform* const* end() const { return Data() + size_; }
  size_t size() const { return size_; }
  Transform* operator[](size_t index) const { return Data()[index]; }
  std::span<Transform* const> AsSpan() const { return {Data(), size_}; }

  // Gives size() when the child is not in the list, so check before passing the result to Erase.
  size_t IndexOf(const Transform* child) const { return static_cast<size_t>(std::find(begin(), end(), child) - begin()); }
  // The index may be at most size(). Growing replaces the block, which ends earlier iterators and
  // spans.
  void Insert(size_t index, Transform* child) {
    if (size_ == capacity_) Grow();
    Transform** data = Data();
    std::copy_backward(data + index, data + size_, data + size_ + 1);
    data[index] = child;
    ++size_;
  }
  void PushBack(Transform* child) { Insert(size_, child); }
  void Erase(size_t index) {
    Transform** data = Data();
    std::copy(data + index + 1, data + size_, data + index);
    --size_;
  }

 private:
  static constexpr uint32_t kInline = 3;
  bool OnHeap() const { return capacity_ > kInline; }
  Transform** Data() { return OnHeap() ? heap_ : inline_; }
  Transform* const* Data() const { return OnHeap() ? heap_ : inline_; }
  void Grow() {
    auto* grown = new Transform*[capacity_ * 2];
    // The pointers are copied out before heap_ is set, since heap_ shares its bytes with inline_.
    // capacity_ changes last, because OnHeap() must still describe the old storage; it goes 3, 6,
    // 12.
    std::copy(Data(), Data() + size_, grown);
    if (OnHeap()) delete[] heap_;
    heap_ = grown;
    capacity_ *= 2;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  union {
    Transform* inline_[kInline] = {};
    Transform** heap_;  // when capacity_ is above kInline
  };
};

}  // namespace engine
