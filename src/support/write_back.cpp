/*
 * Opens the file read-only just long enough to request write-out from offset 0 to its end, on
 * Linux only.
 */
#include "support/write_back.h"

#include <fcntl.h>
#include <unistd.h>

namespace kalbro::support {

void StartWriteBack(const std::string& path) {
#if defined(__linux__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
#else
    (void)path;
#endif
}

}  // namespace kalbro::support
