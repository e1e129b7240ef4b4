#pragma once
#include <cstddef>

namespace testsupport {

// From now on this process can write no file past `bytes`, as if the disk were full there: writes
// fail with an error instead of raising a signal. For child processes (death tests) only.
void ActAsAFullDisk(size_t bytes);

}  // namespace testsupport
