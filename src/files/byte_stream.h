// Byte-stream helpers of the graphics drivers: plot files and devices byte by
// byte, plotter waits, the time text, word copies into memory blocks.
// Characters are kept one per 4-byte word (low byte).
#pragma once

#include <cstdint>
#include <ctime>
#include <span>

namespace kalbro::files {

// Opens (creates or truncates) the path made of the first N characters;
// permission rw-r--r--.  Descriptor or -1.
int CioOpenPath(std::span<const std::int32_t> name, std::int64_t N);
// Writes N characters to descriptor D (0 and 1: standard output) in chunks of
// at most 80 bytes; a short write goes on with the rest of its chunk and an
// interrupted one (EINTR) is repeated.  Returns N (N <= 0 writes nothing), or
// -1 when a write fails or takes no byte.
// Only standard output and the descriptors that CioOpenPath opened (or that
// CioAcceptDescriptor names) are written: any other descriptor is refused
// with -1, so that plot bytes never reach a file another layer has open under
// that number.  The first write error of a descriptor is kept, and nothing
// more is written to it until it is closed.
std::int64_t CioWriteBytes(int D, std::span<const std::int32_t> chars, std::int64_t N);
// The first write error of descriptor D (an errno value; EBADF for a
// descriptor the byte layer does not write to), 0 when none.
int CioWriteError(int D);
// Accepts a descriptor the program opened by other means (a pipe, a test's
// scripted stream) for CioWriteBytes, with no error kept.
void CioAcceptDescriptor(int D);
// Reads one line from D (1: standard input); stores at most M characters,
// one per word.  Bytes after the newline stay for the next call.
std::int64_t CioReadBytes(int D, std::span<std::int32_t> out, std::int64_t M);
// True when a read of D (1: standard input) finds bytes, or the end of the stream, within the
// given milliseconds: bytes kept from an earlier read, an installed read hook (it stands for the
// device) or a readable descriptor. A device that stays silent is thus never waited on for good.
bool CioReadReady(int D, int milliseconds);
// Closes D and forgets it (and its kept error); the result of close.
int CioCloseFd(int D);
// Waits N milliseconds: 0 means 1000, above 10000 (unsigned) means 10000.
void CioSleep(std::int64_t N);
// Time text: C 3 weekday month day year (15), 4 hh:mm:ss (8), 5 all 24.
void CioTimeText(std::int64_t C, std::span<std::int32_t> out, std::int64_t& length);

// Memory blocks named by handles (never by raw addresses).
std::int64_t CioAlloc(std::int64_t bytes);  // handle, 0 when none
void CioFree(std::int64_t handle);
// Copies N 4-byte words between block `handle` (from its word K, 1-based) and
// `array`: direction 0 block -> array, else array -> block.  Returns 0, or -1
// when the handle or the range is invalid (nothing copied).
int CioCopyWords(std::int64_t handle, std::int64_t K, std::span<std::int32_t> array, std::int64_t N, int direction);

// Test hooks: the low-level write and read, the clock and the sleeper.
struct ByteStreamHooks {
    long (*write)(int fd, const void* data, unsigned long n) = nullptr;
    long (*read)(int fd, void* data, unsigned long n) = nullptr;
    std::time_t (*clock)() = nullptr;
    void (*sleep_ms)(std::int64_t ms) = nullptr;
};
ByteStreamHooks& byte_stream_hooks();
// Drops the bytes kept from an earlier read.
void CioReadReset();

}  // namespace kalbro::files
