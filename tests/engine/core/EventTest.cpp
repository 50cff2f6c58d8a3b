/*
 * Pins down who an Event calls, in what order, and what happens when its list changes while it is
 * being raised. Listener methods append their name and the value to a log, so comparing one vector
 * shows calls, order and arguments together. Plain subscribing and removal come first, then
 * destroyed receivers, then handlers that unsubscribe, clear, destroy or raise again from inside a
 * raise, and finally copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Points to a log it does not own, so each test declares the log before its listeners and the log
// outlives them.
struct Listener : Object {
  Listener(Log& l, std::string n) : log(&l), name(std::move(n)) {}
  Log* log;
  std::string name;
  void OnValue(int v) { log->push_back(name + std::to_string(v)); }
  void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
  void OnBound(const std::string& source, int v) { log->push_back(name + source + std::to_string(v)); }
};

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
  Event<int> event;
  event.Raise(1);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, UnsubscribeRemovesTheLastMatchingMemberEntryAndKeepsTheOthers) {
  Log log;
  Listener a{log, "a"}, b{log, "b"};
  Event<int> event;
  event.Subscribe<&Listener::OnValue>(&a);
  event.Subscribe<&Listener::OnValue>(&b);
  event.Subscribe<&Listener::OnOther>(&a);
  event.Subscribe<&Listener::OnValue>(&a);
  event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });

  event.Unsubscribe<&Listener::OnValue>(&a);
  event.Raise(1);
  // The place of a1 shows which entry went: had the first match been removed, a1 would come after
  // aother1.
  EXPECT_EQ(log, (Log{"a1", "b1", "aother1", "lambda1"}));

  log.clear();
  event.Unsubscribe<&Listener::OnValue>(&a);
  event.Unsubscribe<&Listener::OnValue>(&a);  // nothing left to match: no effect
  event.Raise(2);
  EXPECT_EQ(log, (Log{"b2", "aother2", "lambda2"}));
}

TEST(Event, BoundValuesComeBeforeTheRaisedArguments) {
  Log log;
  Listener a{log, "a"};
  Event<int> event;
  // The same method and receiver may be subscribed twice, and each entry keeps its own bound
  // value.
  event.Subscribe<&Listener::OnBound>(&a, std::string("-left-"));
  event.Subscribe<&Listener::OnBound>(&a, std::string("-right-"));
  event.Raise(3);
  EXPECT_EQ(log, (Log{"a-left-3", "a-right-3"}));
}

TEST(Event, ADestroyedReceiverIsNeverCalledAndNoLongerCounts) {
  Log log;
  auto gone = std::make_unique<Listener>(log, "gone");
  Listener kept{log, "kept"};
  Event<int> event;
  event.Subscribe<&Listener::OnValue>(gone.get());
  event.Subscribe<&Listener::OnValue>(&kept);
  gone.reset();
  // The count drops with no Unsubscribe and no raise in between.
  EXPECT_EQ(event.SubscriberCount(), 1u);
  event.Raise(1);
  EXPECT_EQ(log, (Log{"kept1"}));
}

// What an earlier handler does to a later entry during one raise, and what the next raise sees.
struct DuringRaiseCase {
  const char* name;
  void (*act)(Event<int>& event, std::unique_ptr<Listener>& later);
  Log expected;  // both raises
};

class EventDuringRaise : public testing::TestWithParam<DuringRaiseCase> {};

TEST_P(EventDuringRaise, LaterEntriesSeeTheChangeAtOnce) {
  const DuringRaiseCase& c = GetParam();
  Log log;
  Event<int> event;
  auto later = std::make_unique<Listener>(log, "later");
  bool acted = false;
  // Subscribed ahead of the listener, since handlers run in order and the change has to happen
  // before the later entry's turn.
  event.Subscribe([&](int) {
    // Acts in the first raise only, so the second shows the lasting effect. Without this,
    // SubscribedAgain would add another entry on the second raise.
    if (acted) return;
    acted = true;
    c.act(event, later);
  });
  event.Subscribe<&Listener::OnValue>(later.get());
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(log, c.expected);
}

// Removed, destroyed and cleared entries are not called even in the raise under way, so those logs
// stay empty. An entry added during a raise waits for the next one: the first raise logs later1
// alone, the second later2 and laterother2. The case names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventDuringRaise,
    testing::Values(
        DuringRaiseCase{"Unsubscribed",
                        [](Event<int>& e, std::unique_ptr<Listener>& l) { e.Unsubscribe<&Listener::OnValue>(l.get()); },
                        {}},
        DuringRaiseCase{"Destroyed", [](Event<int>&, std::unique_ptr<Listener>& l) { l.reset(); }, {}},
        DuringRaiseCase{"Cleared", [](Event<int>& e, std::unique_ptr<Listener>&) { e.Clear(); }, {}},
        DuringRaiseCase{"SubscribedAgain",
                        [](Event<int>& e, std::unique_ptr<Listener>& l) { e.Subscribe<&Listener::OnOther>(l.get()); },
                        {"later1", "later2", "laterother2"}}),
    [](const testing::TestParamInfo<DuringRaiseCase>& p) { return std::string(p.param.name); });

TEST(Event, AHandlerMayDestroyTheEventItIsRaisedFrom) {
  Log log;
  auto event = std::make_unique<Event<int>>();
  Listener after{log, "after"};
  // Unlike Clear, destroying the event does not cut the raise short: the entry after this one
  // still runs, so Raise must not depend on the event object living until it returns.
  event->Subscribe([&](int) { event.reset(); });
  event->Subscribe<&Listener::OnValue>(&after);
  event->Raise(1);
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(log, (Log{"after1"}));
}

TEST(Event, ARemovalInsideANestedRaiseHoldsForTheOuterOne) {
  Log log;
  Listener a{log, "a"};
  Event<int> event;
  event.Subscribe([&](int v) {
    // Only the outer raise acts; the nested one passes 2, which also keeps the handler from
    // recursing without end.
    if (v == 1) {
      event.Unsubscribe<&Listener::OnValue>(&a);
      event.Raise(2);
    }
  });
  event.Subscribe<&Listener::OnValue>(&a);
  event.Raise(1);
  EXPECT_TRUE(log.empty());
  // The lambda remains; the listener's entry is gone once both raises are over.
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, CopiesAreIndependent) {
  Log log;
  Listener a{log, "a"};
  Event<int> original;
  original.Subscribe<&Listener::OnValue>(&a);
  // The copy starts with the same subscribers, so removing one from it must leave the original's
  // entry in place.
  Event<int> copy = original;
  copy.Unsubscribe<&Listener::OnValue>(&a);
  original.Raise(1);
  copy.Raise(2);
  EXPECT_EQ(log, (Log{"a1"}));
}

}  // namespace
}  // namespace engine
