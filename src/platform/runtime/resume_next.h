#pragma once
// Runs a procedure statement by statement, each statement allowed to fail on
// its own: a statement that fails with a platform::RuntimeError is skipped and
// the next one runs. The procedures that set up many controls at once (start,
// layout, font sizes, screen changes) run this way, so that one missing
// element or one bad value costs that statement, not the rest of the
// procedure. Only RuntimeError is caught; any other exception (bad_alloc, a
// logic error, a failed test assertion) propagates.
//
// A skipped error is written to stderr, once for each statement and control
// (see Record), so that a fault of the program shows instead of vanishing.
//
//   ResumeNext rn;
//   rn([&] { total = CDbl(text); });          // one statement
//   rn([&] { list.AddItem(name); });
//   rn.If([&] { return CInt(a) > 3; },         // a conditional block
//         [&] {                                //   of several statements:
//           rn([&] { Step1(); });              //   wrap each one, so that each
//           rn([&] { Step2(); });              //   is skipped on its own
//         },
//         [&] { rn([&] { Other(); }); });      // the other branch (optional)
//   if (rn.Err()) { ... rn.ClearErr(); }      // look at the last error, forget it
//
// When the TEST of a conditional block fails, the statement after the test is
// the first one inside the block: the block runs as if the test had been met,
// and the other branch does not run. Cond() gives that rule for plain C++
// control flow:
//   while (rn.Cond([&] { return i < CInt(limit); })) { ... }   // a loop's test
//   if (rn.Cond([&] { return Done(); })) return;               // leave the procedure
//
// A branch or loop body given as one lambda is itself run as one statement: a
// failure inside it that is not wrapped on its own skips the rest of that body.
//
// Err() keeps the LAST error until ClearErr(): a statement that succeeds does
// not clear it, so one look after several statements sees whether any failed.
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace platform::rt {

struct ErrInfo {
  int number = 0;  // the ErrorCode's number; 0 when no error since ClearErr()
  std::string description;
  explicit operator bool() const { return number != 0; }
};

class ResumeNext {
 public:
  ResumeNext() = default;
  // Every skipped error is also appended to *log (which must outlive the runner).
  explicit ResumeNext(std::vector<ErrInfo>* log) : log_(log) {}

  // One statement. Returns true when it ran to its end, false when it failed
  // with a RuntimeError (recorded and skipped). `where` is the statement's
  // place in the source, for the report on stderr.
  template <class Stmt>
  bool operator()(Stmt&& stmt, std::source_location where = std::source_location::current()) {
    try {
      std::forward<Stmt>(stmt)();
      return true;
    } catch (const RuntimeError& e) {
      Record(e, where);
      return false;
    }
  }

  // The test of a conditional block or loop: its value, or true when it fails
  // with a RuntimeError (recorded).
  template <class Test>
  bool Cond(Test&& test, std::source_location where = std::source_location::current()) {
    try {
      return static_cast<bool>(std::forward<Test>(test)());
    } catch (const RuntimeError& e) {
      Record(e, where);
      return true;
    }
  }

  // A conditional block: then_block runs when the test holds or fails.
  template <class Test, class Then>
  void If(Test&& test, Then&& then_block, std::source_location where = std::source_location::current()) {
    if (Cond(std::forward<Test>(test), where)) (*this)(std::forward<Then>(then_block), where);
  }

  // A conditional block with its other branch, which runs only when the test
  // ran and gave false.
  template <class Test, class Then, class Else>
  void If(Test&& test, Then&& then_block, Else&& else_block,
          std::source_location where = std::source_location::current()) {
    if (Cond(std::forward<Test>(test), where))
      (*this)(std::forward<Then>(then_block), where);
    else
      (*this)(std::forward<Else>(else_block), where);
  }

  // A counting loop from first to last by step. The bounds are taken once; the
  // loop runs while counter <= last (counter >= last for a negative step);
  // after a full loop the counter is one step past the end (1 to 3 leaves 4);
  // a step of 0 loops until the body leaves. The body may return bool: false leaves the loop (the counter stays
  // where it was). The body is run as one statement per pass; wrap its
  // statements to skip them one by one.
  template <class T, class Body>
  void For(T& counter, std::type_identity_t<T> first, std::type_identity_t<T> last,
           std::type_identity_t<T> step, Body&& body, std::source_location where = std::source_location::current()) {
    for (counter = first; step >= 0 ? counter <= last : counter >= last; counter += step) {
      if (!RunPass(body, where)) return;
    }
  }
  template <class T, class Body>
  void For(T& counter, std::type_identity_t<T> first, std::type_identity_t<T> last, Body&& body,
           std::source_location where = std::source_location::current()) {
    For(counter, first, last, static_cast<T>(1), std::forward<Body>(body), where);
  }

  // The last error skipped: its number and text.
  const ErrInfo& Err() const { return err_; }
  // Forget the last error (the failure count is kept).
  void ClearErr() { err_ = {}; }
  // How many statements and tests failed since the runner was made.
  int failures() const { return failures_; }

 private:
  // One pass of a loop body; false when the body asked to leave the loop.
  template <class Body>
  bool RunPass(Body& body, std::source_location where) {
    if constexpr (std::is_same_v<std::invoke_result_t<Body&>, bool>) {
      bool go_on = true;
      (*this)([&] { go_on = body(); }, where);
      return go_on;
    } else {
      (*this)(body, where);
      return true;
    }
  }

  void Record(const RuntimeError& e, const std::source_location& where);

  ErrInfo err_;
  int failures_ = 0;
  std::vector<ErrInfo>* log_ = nullptr;
};

}  // namespace platform::rt
