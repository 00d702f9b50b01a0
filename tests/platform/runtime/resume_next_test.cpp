// The statement-by-statement runner: a failing statement is skipped and the
// next one runs; a failing condition runs its block; only RuntimeError is
// caught; each skipped error is written to stderr once for its place.
#include "platform/runtime/resume_next.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/runtime/numbers.h"

namespace platform::rt {
namespace {

using E = ErrorCode;

TEST(ResumeNext, FailingStatementIsSkippedAndTheNextRuns) {
  ResumeNext rn;
  std::vector<int> ran;
  EXPECT_TRUE(rn([&] { ran.push_back(1); }));
  EXPECT_FALSE(rn([&] {
    Raise(E::DivisionByZero);
    ran.push_back(99);  // the rest of the failing statement does not run
  }));
  EXPECT_TRUE(rn([&] { ran.push_back(3); }));
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(rn.failures(), 1);
  EXPECT_EQ(rn.Err().number, 11);
}

TEST(ResumeNext, ErrKeepsTheLastErrorUntilCleared) {
  ResumeNext rn;
  EXPECT_FALSE(rn.Err());
  EXPECT_EQ(rn.Err().number, 0);
  rn([] { Raise(E::TypeMismatch, "Type mismatch (CDbl: not a number)"); });
  rn([] { Raise(E::ControlArrayElementMissing); });
  rn([] {});  // a statement that succeeds does not clear Err
  EXPECT_TRUE(rn.Err());
  EXPECT_EQ(rn.Err().number, 340);
  EXPECT_EQ(rn.Err().description, "run-time error 340");
  EXPECT_EQ(rn.failures(), 2);
  rn.ClearErr();
  EXPECT_EQ(rn.Err().number, 0);
  EXPECT_EQ(rn.failures(), 2);  // the count is kept
}

TEST(ResumeNext, LogCollectsEveryError) {
  std::vector<ErrInfo> log;
  ResumeNext rn(&log);
  rn([] { Raise(E::FileNotFound); });
  rn([] {});
  rn.Cond([]() -> bool { Raise(E::Overflow); });
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].number, 53);
  EXPECT_EQ(log[1].number, 6);
}

TEST(ResumeNext, FailedConversionsLeaveTheTargetAsItWas) {
  ResumeNext rn;
  int x = 7;
  std::int64_t q = 5;
  rn([&] { x = CInt(u"abc"); });   // TypeMismatch: x keeps its value
  EXPECT_EQ(x, 7);
  EXPECT_EQ(rn.Err().number, 13);
  rn([&] { q = IDiv(5, 0.4); });   // DivisionByZero
  EXPECT_EQ(q, 5);
  EXPECT_EQ(rn.Err().number, 11);
  rn([&] { x = CInt(u"12"); });
  EXPECT_EQ(x, 12);
  EXPECT_EQ(rn.failures(), 2);
}

TEST(ResumeNext, FailingConditionRunsTheThenBlock) {
  ResumeNext rn;
  std::vector<const char*> ran;
  rn.If([]() -> bool { Raise(E::TypeMismatch); },
        [&] { ran.push_back("then"); },
        [&] { ran.push_back("else"); });
  rn([&] { ran.push_back("after"); });
  EXPECT_EQ(ran, (std::vector<const char*>{"then", "after"}));
  EXPECT_EQ(rn.Err().number, 13);
  EXPECT_EQ(rn.failures(), 1);
}

TEST(ResumeNext, ConditionsThatDoNotFailChooseTheirBranch) {
  ResumeNext rn;
  std::vector<const char*> ran;
  rn.If([] { return true; }, [&] { ran.push_back("then1"); }, [&] { ran.push_back("else1"); });
  rn.If([] { return false; }, [&] { ran.push_back("then2"); }, [&] { ran.push_back("else2"); });
  rn.If([] { return false; }, [&] { ran.push_back("then3"); });
  rn.If([] { return 2; }, [&] { ran.push_back("then4"); });  // anything testable as bool
  EXPECT_EQ(ran, (std::vector<const char*>{"then1", "else2", "then4"}));
  EXPECT_EQ(rn.failures(), 0);
}

TEST(ResumeNext, StatementsInsideABlockAreSkippedOneByOne) {
  ResumeNext rn;
  std::vector<int> ran;
  rn.If([] { return true; }, [&] {
    rn([&] { ran.push_back(1); });
    rn([&] { Raise(E::SubscriptOutOfRange); });
    rn([&] { ran.push_back(3); });  // runs: only the failing statement was skipped
  });
  rn([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(rn.failures(), 1);
  EXPECT_EQ(rn.Err().number, 9);
}

TEST(ResumeNext, AnUnwrappedBlockIsOneStatement) {
  ResumeNext rn;
  std::vector<int> ran;
  rn.If([] { return false; }, [&] { ran.push_back(0); }, [&] {
    Raise(E::ObjectMissing);  // a one-statement other branch that fails
  });
  rn([&] { ran.push_back(2); });  // the statement after the block runs
  EXPECT_EQ(ran, (std::vector<int>{2}));
  EXPECT_EQ(rn.Err().number, 91);
}

TEST(ResumeNext, FailingNestedConditionRunsItsBlock) {
  // A false test, then a second test in its other branch that fails: the
  // second test's block runs, not its other branch.
  ResumeNext rn;
  std::vector<const char*> ran;
  rn.If([] { return false; }, [&] { ran.push_back("a"); }, [&] {
    rn.If([]() -> bool { Raise(E::InvalidCall); }, [&] { ran.push_back("x"); }, [&] { ran.push_back("else"); });
  });
  EXPECT_EQ(ran, (std::vector<const char*>{"x"}));
  EXPECT_EQ(rn.failures(), 1);
}

TEST(ResumeNext, CondDrivesPlainLoops) {
  // while (i < limit): a failing test counts as met, so the body runs.
  ResumeNext rn;
  int i = 0, passes = 0;
  while (rn.Cond([&] {
    if (i == 2) Raise(E::TypeMismatch);
    return i < 5;
  })) {
    ++i;
    ++passes;
  }
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(rn.failures(), 1);
}

TEST(ResumeNext, ForLoop) {
  ResumeNext rn;
  std::vector<int> seen;
  int i = 0;
  rn.For(i, 1, 3, [&] { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(i, 4);  // one step past the end

  seen.clear();
  rn.For(i, 3, 1, -1, [&] { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(i, 0);

  seen.clear();
  rn.For(i, 1, 6, 2, [&] { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(i, 7);

  seen.clear();
  rn.For(i, 5, 1, [&] { seen.push_back(i); });  // never runs
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(i, 5);

  double x = 0;
  int passes = 0;
  rn.For(x, 0.0, 1.0, 0.25, [&] { ++passes; });
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(rn.failures(), 0);
}

TEST(ResumeNext, ForLoopSkipsFailingPassesAndCanExit) {
  ResumeNext rn;
  std::vector<int> seen;
  int i = 0;
  rn.For(i, 1, 4, [&] {
    if (i == 2) Raise(E::InvalidPropertyValue);
    seen.push_back(i);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(rn.failures(), 1);
  EXPECT_EQ(rn.Err().number, 380);

  seen.clear();
  rn.For(i, 1, 10, [&] {
    seen.push_back(i);
    return i < 3;  // false: leave the loop
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(i, 3);  // leaving the loop keeps the counter where it was

  int passes = 0;
  rn.For(i, 1, 1, 0, [&] { return ++passes < 4; });  // a step of 0 runs until the body leaves
  EXPECT_EQ(passes, 4);
}

TEST(ResumeNext, OtherExceptionsPropagate) {
  ResumeNext rn;
  EXPECT_THROW(rn([] { throw std::logic_error("bug"); }), std::logic_error);
  EXPECT_THROW(rn([] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(rn([] { throw std::runtime_error("not a RuntimeError"); }), std::runtime_error);
  EXPECT_THROW(rn.Cond([]() -> bool { throw std::out_of_range("index"); }), std::out_of_range);
  EXPECT_THROW(rn.If([] { return true; }, [] { throw std::logic_error("in block"); }), std::logic_error);
  EXPECT_THROW(rn.If([]() -> bool { throw std::logic_error("in test"); }, [] {}), std::logic_error);
  int i = 0;
  EXPECT_THROW(rn.For(i, 1, 3, [] { throw std::logic_error("in loop"); }), std::logic_error);
  EXPECT_EQ(rn.failures(), 0);
  EXPECT_FALSE(rn.Err());
}

TEST(ResumeNext, EachSkippedErrorIsWrittenOnceForItsStatementAndControl) {
  // One statement that fails on an element of the array it is given.
  const auto missing = [](ResumeNext& rn, const char* array, int index) {
    rn([&] {
      Raise(E::ControlArrayElementMissing,
            std::string("control array element ") + array + "(" + std::to_string(index) + ") doesn't exist");
    });
  };
  testing::internal::CaptureStderr();
  ResumeNext first, again;
  missing(first, "Label1", 5);
  missing(first, "Label1", 6);    // the same statement and array: already told
  missing(again, "Label1", 5);    // another run of the procedure: already told
  missing(first, "Picture7", 2);  // the same statement, another control
  first([] { Raise(E::ControlArrayElementMissing, "control array element Label1(5) doesn't exist"); });
  const std::string written = testing::internal::GetCapturedStderr();

  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = written.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(written.substr(at, end - at));
  ASSERT_EQ(lines.size(), 3u) << written;
  EXPECT_NE(lines[0].find("skipped error 340 at tests/platform/runtime/resume_next_test.cpp:"), std::string::npos);
  EXPECT_NE(lines[0].find("Label1(5) doesn't exist"), std::string::npos);
  EXPECT_NE(lines[1].find("Picture7(2)"), std::string::npos);
  EXPECT_NE(lines[2].find("Label1(5)"), std::string::npos);
  const auto place = [](const std::string& line) {
    const size_t at = line.find(" at ");
    return line.substr(at, line.find(": control") - at);
  };
  EXPECT_EQ(place(lines[0]), place(lines[1]));
  EXPECT_NE(place(lines[0]), place(lines[2]));
  EXPECT_EQ(first.failures(), 4);  // every failure is still counted
}

}  // namespace
}  // namespace platform::rt
