// A power loss for the unit layer's seams: the process "crashes" at a chosen fsync of the files
// whose path starts with a prefix (a model file, its before-image files and their folder), and
// each of those files is left as a disc may hold it after a power loss there: what it held at its
// last fsync, plus a chosen part of the 4 KiB pieces written after it (a lost piece holds what it
// held at that fsync again, zeros past the length the file had then); the folder keeps its names
// as of its last fsync plus a prefix of the renames and removals made after it. Lengths set by a
// cut or an extension are kept (the file system journals them). The process then ends as a kill
// would (kKilledExit of unit_faults.h).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/unit_faults.h"
#include "support/unit_io.h"

namespace kalbro::testing_faults {

inline constexpr std::int64_t kPiece = 4096;

// Which of the pieces written since a file's last fsync the power loss takes, in each file, and
// how many of the folder's renames and removals since its last fsync it keeps.
enum class Loss {
    kFirstPiece,   // the first piece of each file (by place); the folder keeps all but its last change
    kMiddlePiece,  // the middle one; the folder keeps the first half of its changes
    kLastPiece,    // the last one; the folder keeps every change
    kAll,          // every piece written and every change of the folder since its fsync
};

inline const char* LossName(Loss loss) {
    switch (loss) {
        case Loss::kFirstPiece:
            return "FirstPiece";
        case Loss::kMiddlePiece:
            return "MiddlePiece";
        case Loss::kLastPiece:
            return "LastPiece";
        case Loss::kAll:
            return "All";
    }
    return "?";
}

struct PieceLog {
    // The content of each piece at the file's last fsync, for the pieces written since (a content
    // shorter than a piece: the file ended there).
    std::map<std::int64_t, std::string> old;
};

struct FolderChange {
    bool rename = false;
    std::string from, to;  // a rename from -> to; a removal of `from`
    std::string kept;      // a link kept of the file the change took away ("" when none)
};

struct PowerLossPlan {
    std::string prefix;
    std::int64_t crashAt = 0;  // the counted fsync at which the power fails (0: only counted)
    Loss loss = Loss::kAll;
    std::int64_t syncs = 0;
    std::map<std::string, PieceLog> files;  // by the file's path now
    std::vector<FolderChange> folder;
    int links = 0;
};

inline PowerLossPlan& LossPlan() {
    static PowerLossPlan plan;
    return plan;
}

inline bool Watched(std::string_view file) {
    const PowerLossPlan& p = LossPlan();
    return !p.prefix.empty() && (file.starts_with(p.prefix) || file == ".");
}

inline void LossBeforeWrite(std::string_view file, int, std::int64_t offset, std::int64_t length) {
    if (!Watched(file) || length <= 0) return;
    PieceLog& log = LossPlan().files[std::string(file)];
    const int fd = ::open(std::string(file).c_str(), O_RDONLY | O_CLOEXEC);
    for (std::int64_t piece = offset / kPiece; piece <= (offset + length - 1) / kPiece; ++piece) {
        if (log.old.contains(piece)) continue;
        std::string bytes(static_cast<std::size_t>(kPiece), '\0');
        const ssize_t got = fd >= 0 ? ::pread(fd, bytes.data(), bytes.size(), piece * kPiece) : 0;
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        log.old[piece] = bytes;
    }
    if (fd >= 0) ::close(fd);
}

inline void LossBeforeLength(std::string_view file, std::int64_t length) {
    if (!Watched(file)) return;
    auto it = LossPlan().files.find(std::string(file));
    if (it == LossPlan().files.end()) return;
    // Pieces cut off are gone whatever they held.
    auto& old = it->second.old;
    old.erase(old.lower_bound((length + kPiece - 1) / kPiece), old.end());
}

inline std::string KeepLink(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";
    const std::string kept = path + ".powerloss" + std::to_string(++LossPlan().links);
    return ::link(path.c_str(), kept.c_str()) == 0 ? kept : "";
}

inline void LossBeforeRename(std::string_view from, std::string_view to) {
    if (!Watched(from) && !Watched(to)) return;
    PowerLossPlan& p = LossPlan();
    FolderChange c{true, std::string(from), std::string(to), KeepLink(std::string(to))};
    p.folder.push_back(c);
    if (auto it = p.files.find(c.from); it != p.files.end()) {
        p.files[c.to] = it->second;
        p.files.erase(it);
    } else {
        p.files.erase(c.to);
    }
}

inline void LossBeforeRemove(std::string_view file) {
    if (!Watched(file)) return;
    PowerLossPlan& p = LossPlan();
    FolderChange c{false, std::string(file), "", KeepLink(std::string(file))};
    p.folder.push_back(c);
    if (auto it = p.files.find(c.from); it != p.files.end()) {
        if (!c.kept.empty()) p.files[c.kept] = it->second;
        p.files.erase(it);
    }
}

inline void LossSynced(std::string_view file) {
    if (!Watched(file)) return;
    PowerLossPlan& p = LossPlan();
    if (file == ".") {
        for (const FolderChange& c : p.folder)
            if (!c.kept.empty()) {
                p.files.erase(c.kept);
                ::unlink(c.kept.c_str());
            }
        p.folder.clear();
    } else {
        p.files.erase(std::string(file));
    }
}

// The pieces of a file that the loss takes.
inline std::vector<std::int64_t> LostPieces(const PieceLog& log, Loss loss) {
    std::vector<std::int64_t> pieces;
    for (const auto& [piece, bytes] : log.old) pieces.push_back(piece);
    if (pieces.empty() || loss == Loss::kAll) return pieces;
    const std::size_t at = loss == Loss::kFirstPiece  ? 0
                           : loss == Loss::kLastPiece ? pieces.size() - 1
                                                      : pieces.size() / 2;
    return {pieces[at]};
}

// The disc as the power loss leaves it; then the process ends.
[[noreturn]] inline void PowerFails() {
    PowerLossPlan& p = LossPlan();
    support::SetUnitWriteWatch(nullptr);
    support::SetUnitFaultHook(nullptr);
    for (const auto& [path, log] : p.files) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        ::fstat(fd, &info);
        for (const std::int64_t piece : LostPieces(log, p.loss)) {
            std::string bytes = log.old.at(piece);
            // Past the length the file had at its fsync, a lost piece reads as zeros.
            const std::int64_t end = std::min<std::int64_t>(info.st_size, (piece + 1) * kPiece);
            if (end > piece * kPiece) bytes.resize(static_cast<std::size_t>(end - piece * kPiece), '\0');
            if (!bytes.empty()) (void)!::pwrite(fd, bytes.data(), bytes.size(), piece * kPiece);
        }
        ::fsync(fd);
        ::close(fd);
    }
    const std::size_t n = p.folder.size();
    const std::size_t keep = p.loss == Loss::kAll           ? 0
                             : p.loss == Loss::kFirstPiece  ? (n > 0 ? n - 1 : 0)
                             : p.loss == Loss::kMiddlePiece ? n / 2
                                                            : n;
    for (std::size_t i = n; i > keep; --i) {
        const FolderChange& c = p.folder[i - 1];
        if (c.rename) {
            ::rename(c.to.c_str(), c.from.c_str());
            if (!c.kept.empty()) ::rename(c.kept.c_str(), c.to.c_str());
        } else if (!c.kept.empty()) {
            ::rename(c.kept.c_str(), c.from.c_str());
        }
    }
    for (std::size_t i = 0; i < keep; ++i)
        if (!p.folder[i].kept.empty()) ::unlink(p.folder[i].kept.c_str());
    ::_exit(kKilledExit);
}

inline int LossAtSync(support::UnitCall call, std::string_view file) {
    if (call != support::UnitCall::kSync || !Watched(file)) return 0;
    PowerLossPlan& p = LossPlan();
    if (++p.syncs == p.crashAt) PowerFails();
    return 0;
}

inline const support::UnitWriteWatch& LossWatch() {
    static const support::UnitWriteWatch watch{&LossBeforeWrite, &LossBeforeLength, &LossBeforeRename,
                                               &LossBeforeRemove, &LossSynced};
    return watch;
}

// The power fails at the crashAt-th fsync of the files (0: the fsyncs are only counted).
inline void StartPowerLoss(const std::string& prefix, std::int64_t crashAt, Loss loss) {
    LossPlan() = PowerLossPlan{};
    LossPlan().prefix = prefix;
    LossPlan().crashAt = crashAt;
    LossPlan().loss = loss;
    support::SetUnitWriteWatch(&LossWatch());
    support::SetUnitFaultHook(&LossAtSync);
}

inline void StopPowerLoss() {
    support::SetUnitWriteWatch(nullptr);
    support::SetUnitFaultHook(nullptr);
    for (const FolderChange& c : LossPlan().folder)
        if (!c.kept.empty()) ::unlink(c.kept.c_str());
    LossPlan() = PowerLossPlan{};
}

}  // namespace kalbro::testing_faults
