#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int v) { log->push_back(name + std::to_string(v)); }
  void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
  Event<int> event;
  event.Raise(1);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, UnsubscribeRemovesTheLastMatchingMemberEntryAndKeepsTheOthers) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> event;
  event.Subscribe<&Listener::OnValue>(&a);
  event.Subscribe<&Listener::OnValue>(&b);
  event.Subscribe<&Listener::OnOther>(&a);
  event.Subscribe<&Listener::OnValue>(&a);
  event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });

  event.Unsubscribe<&Listener::OnValue>(&a);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "aother1", "lambda1"}));

  log.clear();
  event.Unsubscribe<&Listener::OnValue>(&a);
  event.Unsubscribe<&Listener::OnValue>(&a);  // nothing left to match: no effect
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2", "aother2", "lambda2"}));
}

TEST(Event, HandlersMayUnsubscribeWhileItIsRaised) {
  std::vector<std::string> log;
  Event<int> event;
  struct SelfRemover {
    Event<int>* event;
    std::vector<std::string>* log;
    void Handle(int) {
      log->push_back("remover");
      event->Unsubscribe<&SelfRemover::Handle>(this);
    }
  } remover{&event, &log};
  Listener after{&log, "after"};
  event.Subscribe<&SelfRemover::Handle>(&remover);
  event.Subscribe<&Listener::OnValue>(&after);
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "after1", "after2"}));
}

TEST(Event, CopiesAreIndependent) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Event<int> original;
  original.Subscribe<&Listener::OnValue>(&a);
  Event<int> copy = original;
  copy.Unsubscribe<&Listener::OnValue>(&a);
  original.Raise(1);
  copy.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

}  // namespace
}  // namespace engine
