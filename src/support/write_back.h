// The start of a file's write-back to its disc, without waiting for it.
#pragma once

#include <string>

namespace kalbro::support {

// Asks the system to start writing the changed pages of the file at PATH to its disc and returns
// without waiting. A hint only: the file's fsync stays the point where its data is durable and
// where a failed write-back is reported. A file that cannot be opened, or a system without the
// call, is left as it is.
void StartWriteBack(const std::string& path);

}  // namespace kalbro::support
