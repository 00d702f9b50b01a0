#pragma once
// Runs a procedure written in the classic "On Error Resume Next" style: every
// statement that fails with a platform::RuntimeError is skipped and the next
// one runs. Only RuntimeError is caught; any other exception (bad_alloc, a
// logic error, a failed test assertion) propagates.
//
//   ResumeNext rn;
//   rn([&] { total = CDbl(text); });          // one statement
//   rn([&] { list.AddItem(name); });
//   rn.If([&] { return CInt(a) > 3; },         // If ... Then
//         [&] {                                //   a block of several statements:
//           rn([&] { Step1(); });              //   wrap each one, so that each
//           rn([&] { Step2(); });              //   is skipped on its own
//         },
//         [&] { rn([&] { Other(); }); });      // Else (optional)
//   if (rn.Err()) { ... rn.ClearErr(); }      // If Err.Number <> 0 Then ... Err.Clear
//
// The classic rule for conditions: when the TEST of a conditional block fails,
// "the next statement" is the first statement inside the block, so the block
// runs as if the test had been met (and its Else does not run). Cond() gives
// that rule for plain C++ control flow:
//   while (rn.Cond([&] { return i < CInt(limit); })) { ... }   // Do While
//   if (rn.Cond([&] { return Done(); })) return;               // If ... Then Exit Sub
//
// A branch or loop body given as one lambda is itself run as one statement: a
// failure inside it that is not wrapped on its own skips the rest of that body
// (exactly classic when the body is a single statement).
//
// Like the classic Err object, Err() keeps the LAST error until ClearErr(): a
// statement that succeeds does not clear it.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace platform::rt {

struct ErrInfo {
  int number = 0;  // the classic error number; 0 when no error since ClearErr()
  std::string description;
  explicit operator bool() const { return number != 0; }
};

class ResumeNext {
 public:
  ResumeNext() = default;
  // Every skipped error is also appended to *log (which must outlive the runner).
  explicit ResumeNext(std::vector<ErrInfo>* log) : log_(log) {}

  // One statement. Returns true when it ran to its end, false when it failed
  // with a RuntimeError (recorded and skipped).
  template <class Stmt>
  bool operator()(Stmt&& stmt) {
    try {
      std::forward<Stmt>(stmt)();
      return true;
    } catch (const RuntimeError& e) {
      Record(e);
      return false;
    }
  }

  // The test of a conditional block or loop: its value, or true when it fails
  // with a RuntimeError (recorded).
  template <class Test>
  bool Cond(Test&& test) {
    try {
      return static_cast<bool>(std::forward<Test>(test)());
    } catch (const RuntimeError& e) {
      Record(e);
      return true;
    }
  }

  // If test Then then_block End If.
  template <class Test, class Then>
  void If(Test&& test, Then&& then_block) {
    if (Cond(std::forward<Test>(test))) (*this)(std::forward<Then>(then_block));
  }

  // If test Then then_block Else else_block End If.
  template <class Test, class Then, class Else>
  void If(Test&& test, Then&& then_block, Else&& else_block) {
    if (Cond(std::forward<Test>(test)))
      (*this)(std::forward<Then>(then_block));
    else
      (*this)(std::forward<Else>(else_block));
  }

  // For counter = first To last [Step step] ... Next, with the classic rules:
  // the bounds are taken once, the loop runs while counter <= last (counter >=
  // last for a negative step), and after a full loop the counter is one step
  // past the end (For i = 1 To 3 leaves i = 4); Step 0 loops until the body
  // exits, as classic. The body may return bool: false is Exit For (the
  // counter stays where it was). The body is run as one
  // statement per pass; wrap its statements to skip them one by one.
  template <class T, class Body>
  void For(T& counter, std::type_identity_t<T> first, std::type_identity_t<T> last,
           std::type_identity_t<T> step, Body&& body) {
    for (counter = first; step >= 0 ? counter <= last : counter >= last; counter += step) {
      if (!RunPass(body)) return;
    }
  }
  template <class T, class Body>
  void For(T& counter, std::type_identity_t<T> first, std::type_identity_t<T> last, Body&& body) {
    For(counter, first, last, static_cast<T>(1), std::forward<Body>(body));
  }

  // The last error skipped (Err.Number / Err.Description).
  const ErrInfo& Err() const { return err_; }
  // Err.Clear: forget the last error (the failure count is kept).
  void ClearErr() { err_ = {}; }
  // How many statements and tests failed since the runner was made.
  int failures() const { return failures_; }

 private:
  // One pass of a loop body; false when the body asked to leave the loop.
  template <class Body>
  bool RunPass(Body& body) {
    if constexpr (std::is_same_v<std::invoke_result_t<Body&>, bool>) {
      bool go_on = true;
      (*this)([&] { go_on = body(); });
      return go_on;
    } else {
      (*this)(body);
      return true;
    }
  }

  void Record(const RuntimeError& e);

  ErrInfo err_;
  int failures_ = 0;
  std::vector<ErrInfo>* log_ = nullptr;
};

}  // namespace platform::rt
