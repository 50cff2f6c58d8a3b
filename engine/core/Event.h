#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A multicast callback. Scene objects subscribe a member function; the event holds them
// through their life record, so a destroyed receiver is never called. A member subscription
// is removed by naming the same object and member (the last matching entry goes). Raising
// calls the entries present when it began, in order, skipping any that an earlier handler
// removed or destroyed; removed entries are swept once the outermost raise has ended.
// Plain handlers serve listeners that are not scene objects (tests, tools).
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other) { CopyLive(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      state_.reset();
      CopyLive(other);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  void Subscribe(Handler handler) { Add(Entry{std::move(handler), nullptr, nullptr}); }

  // Calls (receiver->*Member)(bound..., args...); bound values let one member serve several
  // sources (a hit reaction bound to the enemy that was hit).
  template <auto Member, class T, class... Bound>
  void Subscribe(T* receiver, Bound... bound) {
    static_assert(std::is_base_of_v<Object, T>, "member subscriptions are for scene objects");
    Add(Entry{[receiver, bound...](Args... args) { (receiver->*Member)(bound..., args...); }, receiver->life_,
              &kTag<Member>});
  }

  template <auto Member, class T>
  void Unsubscribe(T* receiver) {
    if (!state_) return;
    const ObjectLife* life = receiver->life_.get();
    auto& entries = state_->entries;
    for (size_t i = entries.size(); i-- > 0;) {
      Entry& entry = entries[i];
      if (!entry.removed && entry.life.get() == life && entry.member == &kTag<Member>) {
        entry.removed = true;
        state_->SweepUnlessRaising();
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (!state_) return;
    // Held here so that a handler destroying the event's owner does not pull the list away.
    std::shared_ptr<State> state = state_;
    RaiseScope scope{*state};
    const size_t count = state->entries.size();
    for (size_t i = 0; i < count; ++i) {
      const Entry& entry = state->entries[i];  // a deque: appending never moves entries
      if (entry.Live()) entry.handler(args...);
    }
  }

  bool HasSubscribers() const { return SubscriberCount() > 0; }
  size_t SubscriberCount() const {
    if (!state_) return 0;
    return static_cast<size_t>(
        std::count_if(state_->entries.begin(), state_->entries.end(), [](const Entry& e) { return e.Live(); }));
  }
  void Clear() {
    if (!state_) return;
    for (Entry& entry : state_->entries) entry.removed = true;
    state_->SweepUnlessRaising();
  }

 private:
  struct Entry {
    Handler handler;
    std::shared_ptr<ObjectLife> life;  // the receiver's, or null for a plain handler
    const void* member;
    bool removed = false;
    bool Live() const { return !removed && (!life || life->object); }
  };
  struct State {
    std::deque<Entry> entries;
    int raising = 0;
    void SweepUnlessRaising() {
      if (raising == 0) std::erase_if(entries, [](const Entry& e) { return !e.Live(); });
    }
  };
  struct RaiseScope {
    State& state;
    explicit RaiseScope(State& s) : state(s) { ++state.raising; }
    ~RaiseScope() {
      --state.raising;
      state.SweepUnlessRaising();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
  };
  template <auto Member>
  static inline const char kTag = 0;

  void Add(Entry entry) {
    if (!state_) state_ = std::make_shared<State>();
    state_->SweepUnlessRaising();
    state_->entries.push_back(std::move(entry));
  }
  void CopyLive(const Event& other) {
    if (!other.state_) return;
    for (const Entry& entry : other.state_->entries) {
      if (entry.Live()) Add(entry);
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
