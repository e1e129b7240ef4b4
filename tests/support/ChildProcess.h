#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Starts a program (args[0] is its path) with its standard output and error into `log`, this
// process's environment without the variables named in `drop`, and `extra` ("NAME=value") added.
// Returns its process id, or -1 (and a test failure) when it cannot start.
pid_t StartProgram(std::vector<std::string> args, const std::filesystem::path& log,
                   const std::vector<std::string>& extra = {}, const std::vector<std::string>& drop = {});
// Waits for the program to end: its exit status, or 128 + the signal that ended it.
int ExitStatus(pid_t pid);

}  // namespace testsupport
