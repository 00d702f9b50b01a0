#pragma once
// The sample library every test of these suites plays from, made once per run
// in a temp folder that becomes the program folder.
#include <string>

namespace programtest {

// The program folder holding the library (empty before the environment ran).
const std::string& LibraryFolder();
// The settings file as the library wrote it: each test starts the program
// on it, whatever an earlier test's engine switch saved.
const std::string& FreshSettings();
// Settings text with field `n` (1-based, "/"-separated) replaced. The
// separator is ASCII and never a trail byte of the file's encoding.
std::string WithField(const std::string& text, int n, const std::string& value);

}  // namespace programtest
