#pragma once
// Runs a test's body in a child process, for what changes the process's
// state for its life (the allocator, the environment).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace qthost::test {

// The body's return value is the child's exit status; 100 when it did not
// exit normally.
inline int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace qthost::test
