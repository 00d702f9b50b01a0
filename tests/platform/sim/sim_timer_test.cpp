// The simulated host's clock and timer queue, against the timer semantics of
// src/platform/ui/timer.h.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../runtime/expect_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "sim/sim_host.h"

namespace {

using platform::ErrorCode;
using platform::ui::Button;
using platform::ui::Form;
using platform::ui::Timer;

struct Firing {
  char timer;
  std::int64_t at;
  bool operator==(const Firing&) const = default;
};

// Cases are compared as text, so a failure prints the whole run of firings: a at 130 and then 230
// becomes "a@130 a@230 ".
std::string Show(const std::vector<Firing>& v) {
  std::string s;
  for (const Firing& f : v) s += std::string(1, f.timer) + "@" + std::to_string(f.at) + " ";
  return s;
}

// A loaded form with two timers, A and B, both off, logging their firings.
struct Rig {
  // The host comes first because it installs itself as the current one: the form and its timers
  // are built after it and destroyed before it.
  sim::SimHost host;
  Form form{u"Main"};
  Timer& a = form.add<Timer>(u"A");
  Timer& b = form.add<Timer>(u"B");
  std::vector<Firing> log;
  // Optional hooks for a case. They run after the firing is logged, so a hook that moves the clock
  // does not change the time logged for its own firing.
  std::function<void()> onA, onB;

  Rig() {
    // Timers are enabled by default, so both are switched off before the load below could arm
    // them.
    a.setEnabled(false);
    b.setEnabled(false);
    a.on().Timer = [this](int) {
      log.push_back({'a', host.now()});
      if (onA) onA();
    };
    b.on().Timer = [this](int) {
      log.push_back({'b', host.now()});
      if (onB) onB();
    };
    form.Load();
  }
  static void Start(Timer& t, int ms) {
    t.setInterval(ms);
    t.setEnabled(true);
  }
};

// Each case scripts a fresh rig, starting at 0 ms, and lists the firings it expects in order.
struct Case {
  const char* name;
  std::function<void(Rig&)> run;
  std::vector<Firing> expected;
};

TEST(SimTimer, FollowsTheTimerRules) {
  const Case cases[] = {
      {"switching on arms a full interval from then",
       [](Rig& r) {
         // The 30 ms before switching on do not count: the first firing is at 30 + 100 = 130.
         r.a.setInterval(100);
         r.host.advance(30);
         r.a.setEnabled(true);
         r.host.advance(300);
       },
       {{'a', 130}, {'a', 230}, {'a', 330}}},
      {"switching on a timer that is on changes nothing",
       [](Rig& r) {
         // Arming again at 60 would move the first firing to 160; it has to stay at 100.
         Rig::Start(r.a, 100);
         r.host.advance(60);
         r.a.setEnabled(true);
         r.host.advance(150);
       },
       {{'a', 100}, {'a', 200}}},
      {"a new interval starts the count again",
       [](Rig& r) {
         // The new interval counts from the change at 60, giving 110 and 160. The clock also ends
         // at 160, so a timer due at the very end of an advance still fires.
         Rig::Start(r.a, 100);
         r.host.advance(60);
         r.a.setInterval(50);
         r.host.advance(100);
       },
       {{'a', 110}, {'a', 160}}},
      {"the same interval again changes nothing",
       [](Rig& r) {
         Rig::Start(r.a, 100);
         r.host.advance(60);
         r.a.setInterval(100);
         r.host.advance(40);
       },
       {{'a', 100}}},
      {"interval 0 never fires", [](Rig& r) { Rig::Start(r.a, 0); r.host.advance(70000); }, {}},
      {"interval 0 on a running timer stops it",
       [](Rig& r) {
         Rig::Start(r.a, 100);
         r.host.advance(150);
         r.a.setInterval(0);
         r.host.advance(1000);
       },
       {{'a', 100}}},
      {"a handler that switches its timer off fires once",
       [](Rig& r) {
         r.onA = [&r] { r.a.setEnabled(false); };
         Rig::Start(r.a, 100);
         r.host.advance(1000);
       },
       {{'a', 100}}},
      {"two timers due together fire in arming order",
       [](Rig& r) {
         // B is started first and so fires first, at 200 as well as at 100.
         Rig::Start(r.b, 100);
         Rig::Start(r.a, 100);
         r.host.advance(200);
       },
       {{'b', 100}, {'a', 100}, {'b', 200}, {'a', 200}}},
      {"arming order holds across periods",
       [](Rig& r) {
         // At 100 both are due. A was armed again at 50, later than B at 0, yet it fires first:
         // the order comes from when the timers were started, not from their latest period.
         Rig::Start(r.a, 50);
         Rig::Start(r.b, 100);
         r.host.advance(100);
       },
       {{'a', 50}, {'a', 100}, {'b', 100}}},
      {"small steps and one big step fire alike",
       [](Rig& r) {
         // Ten steps of 7 reach 70, and neither 30 nor 60 is the end of a step. The handler
         // therefore sees the clock at the due time, not at the end of the step.
         Rig::Start(r.a, 30);
         for (int i = 0; i < 10; ++i) r.host.advance(7);
       },
       {{'a', 30}, {'a', 60}}},
      {"a handler that changes its interval counts from then",
       [](Rig& r) {
         r.onA = [&r] { if (r.host.now() == 100) r.a.setInterval(250); };
         Rig::Start(r.a, 100);
         r.host.advance(600);
       },
       {{'a', 100}, {'a', 350}, {'a', 600}}},
      {"a handler that switches its timer off and on counts from then",
       [](Rig& r) {
         // The firing at 100 runs until 140, and switching on there arms the next for 240. That
         // one ends at 280 and arms 380, past the 300 of this run.
         r.onA = [&r] {
           r.host.advance(40);  // the handler takes 40 ms
           r.a.setEnabled(false);
           r.a.setEnabled(true);
         };
         Rig::Start(r.a, 100);
         r.host.advance(300);
       },
       {{'a', 100}, {'a', 240}}},
      {"a handler that lets time run never re-enters; the missed ticks fire once",
       [](Rig& r) {
         // The handler holds the clock from 100 to 450, over the ticks at 200, 300 and 400. They
         // come as one firing at 450 once it returns, and the next interval counts from there, to
         // 550.
         r.onA = [&r] { if (r.host.now() == 100) r.host.advance(350); };
         Rig::Start(r.a, 100);
         r.host.advance(600);
       },
       {{'a', 100}, {'a', 450}, {'a', 550}}},
      {"other timers fire while a handler lets time run",
       [](Rig& r) {
         // The handler itself moves the clock from 100 to 350, past the 200 asked for outside. B
         // fires at 120 and 240 within it, and its next tick at 360 is not reached.
         r.onA = [&r] { r.a.setEnabled(false); r.host.advance(250); };
         Rig::Start(r.a, 100);
         Rig::Start(r.b, 120);
         r.host.advance(200);
       },
       {{'a', 100}, {'b', 120}, {'b', 240}}},
      {"unloading the form stops its timers",
       [](Rig& r) {
         Rig::Start(r.a, 100);
         r.host.advance(150);
         r.form.Unload();
         r.host.advance(1000);
       },
       {{'a', 100}}},
      {"loading again arms a full interval",
       [](Rig& r) {
         // The timer stays enabled through the unload. The 50 ms it had counted are lost, and the
         // load at 70 arms a full interval, to 170.
         Rig::Start(r.a, 100);
         r.host.advance(50);
         r.form.Unload();
         r.host.advance(20);
         r.form.Load();
         r.host.advance(150);
       },
       {{'a', 170}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.run(rig);
    EXPECT_EQ(Show(rig.log), Show(c.expected));
  }
}

TEST(SimTimer, IntervalOutsideItsRangeFailsAndChangesNothing) {
  Rig r;
  Rig::Start(r.a, 100);
  // The nearest values on either side of the range 0 to 65535, and one far above it.
  for (int bad : {-1, 65536, 100000}) {
    SCOPED_TRACE(bad);
    EXPECT_RUNTIME_ERROR(ErrorCode::InvalidPropertyValue, r.a.setInterval(bad));
    EXPECT_EQ(r.a.Interval(), 100);
  }
  // A refused interval must not restart the count either, so the first firing is still due at 100.
  EXPECT_EQ(r.host.dueTime(r.a), 100);
  r.a.setInterval(65535);  // the top of the range is fine
  EXPECT_EQ(r.host.dueTime(r.a), 65535);
}

TEST(SimTimer, FiresWhileAScriptedMessageBoxLetsTimeRun) {
  Rig r;
  Button& ok = r.form.add<Button>(u"OK");
  r.form.Show();
  ok.on().Click = [&](int) { platform::CurrentHost()->MessageBox(u"Well done!", u"Tawei"); };
  // This runs while the box is open, inside the click handler, so time passes before MessageBox
  // returns.
  r.host.onMessageBox = [&](const sim::MessageBoxCall& box) {
    EXPECT_EQ(box.text, u"Well done!");
    r.host.advance(250);  // the learner reads for a quarter of a second
  };
  Rig::Start(r.a, 100);
  r.host.advance(10);
  r.host.click(ok);
  // The box opens at 10 and closes at 260, so the ticks at 100 and 200 come while it is open.
  EXPECT_EQ(Show(r.log), Show({{'a', 100}, {'a', 200}}));
  ASSERT_EQ(r.host.messageBoxes.size(), 1u);
  EXPECT_EQ(r.host.messageBoxes[0].title, u"Tawei");
  EXPECT_EQ(r.host.messageBoxes[0].time, 10);
  EXPECT_EQ(r.host.now(), 260);
  // The clock reaches 300, the regular next tick: the box has not shifted the timer's rhythm.
  r.host.advance(40);
  EXPECT_EQ(Show(r.log), Show({{'a', 100}, {'a', 200}, {'a', 300}}));
}

TEST(SimTimer, ATimerDestroyedLeavesTheQueue) {
  Rig r;
  auto& arr = r.form.addArray<Timer>(u"Tick");
  int fired = 0;
  arr.on().Timer = [&](int) { ++fired; };
  Timer& t = arr.Load(1);
  Rig::Start(t, 100);
  EXPECT_EQ(r.host.dueTime(t), 100);
  arr.Unload(1);
  // The rig's own two timers are off, so the destroyed one was the only entry and the queue has to
  // be empty.
  EXPECT_EQ(r.host.queued(), 0u);
  r.host.advance(500);
  EXPECT_EQ(fired, 0);
}

TEST(SimTimer, ScheduledEventsShareTheQueueWithTimers) {
  Rig r;
  std::vector<std::string> order;
  r.onA = [&] { order.push_back("timer@" + std::to_string(r.host.now())); };
  // The timer enters the queue before the event for the same moment, and so it runs first at 100.
  Rig::Start(r.a, 100);
  r.host.schedule(100, [&] { order.push_back("event@" + std::to_string(r.host.now())); });
  const auto gone = r.host.schedule(50, [&] { order.push_back("cancelled"); });
  r.host.schedule(0, [&] { order.push_back("now@" + std::to_string(r.host.now())); });
  EXPECT_TRUE(r.host.cancel(gone));
  // A second cancel of the same event finds nothing and returns false.
  EXPECT_FALSE(r.host.cancel(gone));
  // The earliest entry is the one scheduled for now; the one at 50 has been cancelled.
  EXPECT_EQ(r.host.nextDue(), 0);
  r.host.advance(0);  // what is due at this moment, and no more
  EXPECT_EQ(order, (std::vector<std::string>{"now@0"}));
  r.host.advance(100);
  EXPECT_EQ(order, (std::vector<std::string>{"now@0", "timer@100", "event@100"}));
  EXPECT_EQ(r.host.now(), 100);
}

TEST(SimTimer, NowMsIsTheVirtualClock) {
  sim::SimHost host;
  EXPECT_EQ(platform::CurrentHost()->NowMs(), 0);
  host.advance(1234);
  EXPECT_EQ(platform::CurrentHost()->NowMs(), 1234);
  host.advance(-5);  // never backwards
  EXPECT_EQ(host.now(), 1234);
}

TEST(SimTimer, TheHostInstallsItselfAndPutsBackThePreviousOne) {
  platform::Host* const before = platform::CurrentHost();
  {
    sim::SimHost outer;
    EXPECT_EQ(platform::CurrentHost(), &outer);
    {
      sim::SimHost inner;
      EXPECT_EQ(platform::CurrentHost(), &inner);
    }
    // Hosts nest like a stack: when the inner one ends, the outer one is current again, not the
    // one from before the test.
    EXPECT_EQ(platform::CurrentHost(), &outer);
  }
  EXPECT_EQ(platform::CurrentHost(), before);
}

}  // namespace

namespace {

TEST(SimTimer, AWindowsTimersRunOnlyOnceItIsLoaded) {
  sim::SimHost host;
  Form form{u"Recorder"};
  Timer& t = form.add<Timer>(u"Timer1");
  int fired = 0;
  t.on().Timer = [&](int) { ++fired; };
  t.setInterval(100);  // enabled by default, as designed on the window
  // The timer is enabled with an interval, but its form is not loaded, so 500 ms pass without a
  // firing and without counting towards the first one.
  host.advance(500);
  EXPECT_EQ(fired, 0);
  form.Load();  // counts a full interval from the load
  host.advance(99);
  EXPECT_EQ(fired, 0);
  host.advance(1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
