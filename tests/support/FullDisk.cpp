/*
 * Makes writes past a size fail with EFBIG by ignoring SIGXFSZ and lowering the soft and hard
 * file-size limits.
 */
#include "support/FullDisk.h"

#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

void ActAsAFullDisk(size_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace testsupport
