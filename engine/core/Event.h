#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast callback. Subscribing appends; a member subscription is removed by naming the
// same object and member (the last matching entry goes); raising calls a snapshot of the
// subscribers in order, so handlers may subscribe or unsubscribe while it runs.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) { Mutable().push_back({std::move(handler), nullptr, nullptr}); }

  template <auto Member, class T>
  void Subscribe(T* instance) {
    Mutable().push_back({[instance](Args... args) { (instance->*Member)(args...); }, instance, &kTag<Member>});
  }

  template <auto Member, class T>
  void Unsubscribe(T* instance) {
    if (!entries_) return;
    const auto& current = *entries_;
    for (size_t i = current.size(); i-- > 0;) {
      if (current[i].owner == instance && current[i].member == &kTag<Member>) {
        auto& entries = Mutable();
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (!entries_ || entries_->empty()) return;
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  bool HasSubscribers() const { return entries_ && !entries_->empty(); }
  size_t SubscriberCount() const { return entries_ ? entries_->size() : 0; }
  void Clear() { entries_.reset(); }

 private:
  struct Entry {
    Handler handler;
    const void* owner;
    const void* member;
  };
  template <auto Member>
  static inline const char kTag = 0;

  // Copy on write: a raise in progress keeps its own snapshot.
  std::vector<Entry>& Mutable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *std::const_pointer_cast<std::vector<Entry>>(entries_);
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace engine
