// FILE READ of body results and RUN of the equation of motion.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "environment/model_directory.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/text_groups.h"
#include "response_statistics/import/body_matrix_import.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/equation_of_motion.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/import/results_file_import.h"
#include "response_statistics/import/scatter_diagram_import.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/wamit/import_driver.h"
#include "support/messages/dates_host.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

// Most data sets of one model (the common directory included) and of one file, and most body
// records of one data set.
constexpr int kMostDataSets = 50;
// Wave directions and frequencies the RUN dialog takes.
constexpr int kMostRunValues = 49999;
// ReadBodyTable refuses the file when it meets an eleventh record for the same data set.
constexpr int kMostBodyRecords = 10;

// The data sets of the file as its WBODCON records list them.
struct DataSetEntry {
    // The two vectors run in parallel: values[i] was taken from the WBODCON record whose number is
    // records[i]. They are always extended together and later become the speeds and speed
    // references of the body import.
    int number = 0;
    std::vector<float> values;
    std::vector<int> records;
};

// Rounds a word of the file to the nearest integer, so 2.9999 gives 3. NaN and infinity give -1,
// which the range checks in ReadBodyTable reject and which matches no triple tag.
int Nint(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; }

// Queues the lines and issues them as one message, so a text of several lines is not split into
// separate warnings.
void Level2(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) support::MSGPUT(l);
    support::MSGUSE(2);
}

// A record of `group` whose words cannot be used, said at level 2 (with a line on which record).
void DamagedRecord(std::string_view group, std::string_view detail = {}) {
    support::MSGPUT("Damaged record");
    support::MSGADD(1, group);
    if (!detail.empty()) support::MSGPUT(detail);
    support::MSGUSE(2);
}

// The counterpart of Level2 for progress reports that are neither a warning nor a failure.
void Level0(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) support::MSGPUT(l);
    support::MSGUSE(0);
}

// The status is dropped on purpose of use: the call is made before a file is opened, at the end of
// a read and on its failure paths, where nothing would depend on it.
void CloseResults() {
    int st = 0;
    interface_file::CLOS73(0, st);
}

// Returns the number of records in the group and gives the highest first index in `highest`.
// Callers loop up to `highest` rather than to the count. A group that cannot be queried looks like
// an empty one, with 0 in both.
int GroupCount(std::string_view group, int& highest) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 4> top{};
    interface_file::GNRC73(group, nrec, top, nref, st);
    highest = st == 0 ? top[0] : 0;
    return st == 0 ? nrec : 0;
}

// The body table of the file; false (after the message) when it breaks the table's limits.
bool ReadBodyTable(std::vector<DataSetEntry>& sets) {
    int highest = 0;
    // A file without a body table is accepted: `sets` stays empty, and ReadResults skips the
    // bodies and goes on to the scatter diagrams.
    if (GroupCount("WBODCON", highest) <= 0) return true;
    std::array<float, 304> buf{};
    for (int k = 1; k <= highest; ++k) {
        const std::array<int, 1> key{k};
        int nw = 0, st = 0;
        interface_file::GRES73("WBODCON", nw, key, 1, buf, static_cast<int>(buf.size()), st);
        // The first record that cannot be read or has fewer than four words ends the table, and
        // the entries gathered so far stand.
        if (st != 0 || nw < 4) break;
        const int number = Nint(buf[2]), triples = Nint(buf[3]);
        // A record holds four leading words and then three words per triple, so two triples need 4
        // + 3 * 2 = 10 words. Checking this against the words read keeps the loop below inside the
        // record.
        if (number < 1 || number > kMostDataSets || triples < 0 || 4 + 3 * triples > nw) {
            DamagedRecord("WBODCON", "Body connection record " + std::to_string(k) + " of WBODCON is damaged");
            return false;
        }
        // The value stays 0 unless a triple starts with 1; then it is that triple's third word,
        // and the last such triple wins. For t = 1 the tag is word 7 and the value is word 9,
        // counted from 0.
        float value = 0.0F;
        for (int t = 0; t < triples; ++t)
            if (Nint(buf[static_cast<std::size_t>(4 + 3 * t)]) == 1) value = buf[static_cast<std::size_t>(6 + 3 * t)];
        // Records with the same data set number are merged into one entry, so each data set
        // becomes one body. The entries keep the order in which their numbers first appear, which
        // is also the order of the transfer.
        auto it = std::find_if(sets.begin(), sets.end(), [&](const DataSetEntry& e) { return e.number == number; });
        if (it == sets.end()) {
            sets.push_back({number, {}, {}});
            it = sets.end() - 1;
        }
        if (static_cast<int>(it->records.size()) >= kMostBodyRecords) {
            support::MSGPUT("More than $$$ body records for data set $$$ in WBODCON");
            support::MSGIIN(kMostBodyRecords);
            support::MSGIIN(number);
            support::MSGUSE(2);
            return false;
        }
        it->values.push_back(value);
        it->records.push_back(k);
    }
    return true;
}

// Records of the common directory's SUP table, its own "COMMON" record included.
std::int32_t DataSetRecords() {
    static FieldHandles h{"SUP.NAM"};
    DirectoryGuard guard;
    DirectoryGuard::Common();
    if (!h.Resolve()) return 0;
    std::int32_t n = 0;
    database::DSNREC(h.Table(0), n);
    return n;
}

// Creates directory n for a body, with the library's tables, and makes it current.
bool CreateBodyDirectory(std::int32_t unit, std::int32_t n, const std::string& name) {
    std::string text = FixedText("Body directory: " + name, 80);
    std::int32_t mxtab = 96, mxfld = 288, st = 0;
    // The option counts units of 2^24 words, so 2 becomes 33554432. The largest value TVRDOP
    // accepts, 127, becomes 2130706432 and still fits a signed 32-bit integer; 128 would not.
    std::int32_t msdir = TheFileReadOptions().storageSize << 24;
    database::DSDIRO(unit, n, database::JNEWRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return false;
    database::DEDIDT(st);
    if (st == 0) database::DEDYDT(st);
    if (st == 0) RSDTAB(st);
    if (st == 0) environment::EFSFUN(st);
    if (st == 0) database::DSDIRU(unit, n, 0, " ", st);
    if (st == 0) database::DEDCID(st);
    if (st == 0) database::SETDIR(n, st);
    return st == 0;
}

// Switches to the common directory first, so that the directory being deleted is not the current
// one. The caller must choose the current directory again afterwards.
void DropBodyDirectory(std::int32_t unit, std::int32_t n) {
    DirectoryGuard::Common();
    std::int32_t u = unit, d = n, st = 0;
    database::DSDIRS(u, d, 5, st);
}

// The accept of FILE READ; status 0 done, 1 failed (after the messages).
std::int32_t ReadResults() {
    int st = 0;
    std::array<char, 20> format{};
    std::array<char, 72> prefix{}, name{};
    format.fill(' ');
    prefix.fill(' ');
    name.fill(' ');
    ui::XSGALT("Format", format, st);
    if (st == 0) ui::XSGTXT("Prefix", prefix, st);
    if (st == 0) ui::XSGTXT("Name", name, st);
    if (st != 0) return 1;
    std::int32_t unit = 0;
    database::DAGEIC("FIL DBS UNIT", unit);
    if (unit <= 0) unit = database::ModelDatabaseUnit();
    // Only the first three characters of the format decide, in upper case, so "vqf" and "VQF" are
    // the same. The three VQ kinds are opened directly, and every other format goes through the
    // WAMIT conversion.
    std::string kind(format.data(), 3);
    support::TXEDIT(kind, "Upper");
    const std::string_view pre = support::TrimBlank(std::string_view(prefix.data(), prefix.size()));
    const std::string_view nam = support::TrimBlank(std::string_view(name.data(), name.size()));
    // A results file still connected (the structural one of FILE OPEN and FILE TRANSFER) is
    // released first: the file read and the WAMIT conversion set up pointer tables of their own.
    CloseResults();
    int file = 0, open = 0;
    if (kind == "VQF" || kind == "VQN" || kind == "VQU") {
        RSRIFO(pre, nam, kind, file, open);
    } else {
        wamit::RWIMPT(pre, nam, file, open);
        if (open != 0) CloseResults();
    }
    if (open != 0) return 1;

    std::vector<DataSetEntry> sets;
    if (!ReadBodyTable(sets)) {
        CloseResults();
        return 1;
    }
    // The directory current at the start fixes where the reference point is stored and is the one
    // returned to if no body can be transferred.
    const std::int32_t start = CurrentDirectory();
    if (!sets.empty()) {
        std::int32_t multiple = 0;
        database::DAGEIC("MULTIPLE BODY", multiple);
        if (multiple > 0)
            Level2({"Warning from routine TVREAD... ", "more than one G file containing multibody results,",
                    "make sure that forward speed conditions are consistent."});
        std::int32_t n = DataSetRecords();
        // Tested before any directory is created, so a refusal leaves the model's bodies alone.
        // The stored count includes the common record: 48 records and a file with 3 data sets make
        // 51 and are refused.
        if (n + static_cast<std::int32_t>(sets.size()) > kMostDataSets) {
            support::MSGPUT("Number of bodies or data sets stored in the same data base");
            support::MSGPUT("is too large. Maximum number including common area is $$$");
            support::MSGIIN(kMostDataSets);
            support::MSGPUT("The FILE READ command is terminated");
            support::MSGUSE(2);
            CloseResults();
            return 1;
        }
        // The motion reference point (the last WMRPOINT record counts).
        std::array<float, 3> mrp{};
        std::array<float, 16> buf{};
        // Records are read upwards from 1 until one is missing, and each overwrites the one
        // before. A damaged record ends the whole command, even if a later one would have replaced
        // it.
        for (int k = 1;; ++k) {
            const std::array<int, 1> key{k};
            int nw = 0, rs = 0;
            interface_file::GRES73("WMRPOINT", nw, key, 1, buf, static_cast<int>(buf.size()), rs);
            if (rs != 0) break;
            if (nw < 5 || !std::isfinite(buf[2]) || !std::isfinite(buf[3]) || !std::isfinite(buf[4])) {
                DamagedRecord("WMRPOINT");
                CloseResults();
                return 1;
            }
            mrp = {buf[2], buf[3], buf[4]};
        }
        // Gravity and water density: without WGLOBDEF the model's own values stand.
        float gravity = 9.81F, density = 1025.0F;
        // Decides the direction of the copy further down: true writes the file's gravity and
        // density to the settings, false reads the settings into the local variables. Either way
        // the body imports work with the same values as the model.
        bool global = false;
        {
            std::array<float, 16> glob{};
            int nw = 0, gs = 0;
            interface_file::GRES73("WGLOBDEF", nw, {}, 0, glob, static_cast<int>(glob.size()), gs);
            if (gs == 0) {
                if (nw < 3 || !std::isfinite(glob[1]) || !std::isfinite(glob[2]) || glob[1] <= 0.0F ||
                    glob[2] <= 0.0F) {
                    DamagedRecord("WGLOBDEF");
                    CloseResults();
                    return 1;
                }
                gravity = glob[1];
                density = glob[2];
                global = true;
            }
        }
        std::int32_t ds = 0;
        // The settings hold three coordinates per directory, one group after the other. The
        // 1-based start is 3 * start - 2: directory 1 begins at 1 and directory 2 at 4.
        database::DACHRA("MRP", 3, mrp, 3 * start - 2, ds);
        // A count above 1 means the model holds at least one body besides the common record. This
        // is only a warning, and the read continues.
        if (n > 1 && sets.size() > 1)
            Level2({"Warning from routine TVREAD... ", "Multibody solution and single body solution are loaded",
                    "into the same data base,", "make sure that forward speed conditions are consistent."});
        if (global) {
            database::DACHRC("GRAVITY", gravity);
            database::DACHRC("WATER DENSITY", density);
        } else {
            database::DAGERC("GRAVITY", gravity);
            database::DAGERC("WATER DENSITY", density);
        }
        if (sets.size() > 1) database::DACHIC("MULTIPLE BODY", 1);
        std::string last;
        bool failed = false;
        // The directory of the last body read; each body gets the first directory number the
        // model does not use (a transferred superelement and its result directories hold some).
        std::int32_t current = start;
        for (const DataSetEntry& set : sets) {
            std::array<char, 16> bodyName{};
            std::array<char, 72> bodyText{};
            bodyName.fill(' ');
            bodyText.fill(' ');
            int nn = 0, nl = 0, ts = 0;
            const std::array<int, 1> key{set.number};
            interface_file::GTXT73("TDBODNAM", key, 1, bodyName, nn, 1, 72, bodyText, nl, ts);
            std::string body, text;
            if (ts != 0) {
                // Used when the file has no name text for the data set. The count is taken before
                // it is raised, so in a model with nothing but the common record the first body
                // becomes BODY1.
                body = "BODY" + std::to_string(n);
                text = "Body stored in data set " + std::to_string(n);
            } else {
                body = std::string(support::TrimBlankRight(std::string_view(bodyName.data(), bodyName.size())));
                text = std::string(support::TrimBlankRight(std::string_view(bodyText.data(), bodyText.size())));
            }
            support::TXEDIT(body, "Upper");
            body = FixedText(body, 16);
            support::MSGPUT(" ");
            support::MSGPUT("Transferring data for body $$$$$$$$$$$$$$$$");
            support::MSGITX(body);
            support::MSGPUT(" ");
            support::MSGUSE(0);
            ++n;
            // Three numbers are in play from here on: `set.number` identifies the body in the
            // file, `n` serves the default name, and `directory` is where the body is stored. They
            // need not agree.
            const std::int32_t directory = database::FreeDirectoryAfter(unit, 1);
            if (directory <= 0 || !CreateBodyDirectory(unit, directory, std::string(support::TrimBlankRight(body)))) {
                Level2({"Cannot create the directory of the body"});
                // Removes a partly created directory, but only if a number was found at all.
                // Unlike a failed import, this ends the whole read, and bodies transferred earlier
                // remain.
                if (directory > 0) DropBodyDirectory(unit, directory);
                CloseResults();
                std::int32_t ss = 0;
                database::SETDIR(1, ss);
                return 1;
            }
            BodyImportInput in;
            in.body = body;
            in.text = text;
            in.number = set.number;
            in.speeds = set.values;
            in.speedReferences = set.records;
            in.gravity = gravity;
            in.density = density;
            in.fluidKinematics = TheFileReadOptions().fluidKinematics == 1;
            int bs = 0;
            RSBIMP(in, bs);
            // With the same number twice RSMATT handles the body's own matrices; the pairs of
            // different bodies follow after the loop. Both imports rely on CreateBodyDirectory
            // having left the new directory current.
            if (bs == 0) RSMATT(set.number, set.number, bs);
            if (bs == 0) {
                // The body is entered in the SUP table of the common directory, hence the switch.
                // SUPADD comes only after both imports succeeded, so a failed body is not
                // registered.
                DirectoryGuard::Common();
                std::array<char, 24> date{};
                date.fill(' ');
                support::UTDATE(date);
                std::int32_t as = 0;
                environment::SUPADD(body, 0, set.number, FixedText(text, 72), 0, directory,
                                    std::string_view(date.data(), date.size()), 0, as);
                Level0({"Transfer of body data completed", " "});
                last = body;
                current = directory;
                std::int32_t ss = 0;
                database::SETDIR(directory, ss);
            } else {
                // The body's directory goes; the bodies transferred before stay and the next
                // bodies are read from the file, which stays open. The read reports the failure.
                DropBodyDirectory(unit, directory);
                // Takes back the count raised before the import, so the next body without a name
                // gets the number this one would have had.
                --n;
                std::int32_t ss = 0;
                database::SETDIR(current, ss);
                support::MSGPUT("Transfer of body data failed for $$$$$$$$$$$$$$$$");
                support::MSGITX(body);
                support::MSGUSE(2);
                failed = true;
            }
        }
        // Coupling matrices and scatter diagrams are skipped after any failed body. The last body
        // that did succeed still becomes the named one, while the status 1 makes TVREAD select the
        // common directory.
        if (failed) {
            CloseResults();
            if (!last.empty()) {
                database::DACHTC("BODY NAME", last);
                support::MSGPUT("Current body is now: $$$$$$$$$$$$$$$$");
                support::MSGITX(last);
                support::MSGUSE(0);
            }
            return 1;
        }
        // Runs only once all bodies exist, since each call concerns two of them. Both orders of a
        // pair are transferred, so three data sets give six calls, and the first failure ends the
        // read.
        if (sets.size() > 1) {
            Level0({"Transferring matrices for coupled bodies", " "});
            for (const DataSetEntry& a : sets)
                for (const DataSetEntry& b : sets) {
                    if (a.number == b.number) continue;
                    int ms = 0;
                    RSMATT(a.number, b.number, ms);
                    if (ms != 0) {
                        CloseResults();
                        std::int32_t ss = 0;
                        database::SETDIR(1, ss);
                        return 1;
                    }
                }
        }
        std::int32_t ss = 0;
        database::SETDIR(current, ss);
        if (!last.empty()) {
            database::DACHTC("BODY NAME", last);
            support::MSGPUT("Current body is now: $$$$$$$$$$$$$$$$");
            support::MSGITX(last);
            support::MSGUSE(0);
        }
    }
    // Reached with or without bodies in the file. The diagrams are transferred with the common
    // directory current, and the directory chosen above is made current again afterwards.
    int highest = 0;
    if (GroupCount("WSCATTER", highest) > 0) {
        Level0({" ", "Transferring scatter diagrams", " "});
        const std::int32_t here = CurrentDirectory();
        DirectoryGuard::Common();
        int ss = 0;
        RSSCAT(ss);
        std::int32_t sd = 0;
        database::SETDIR(here, sd);
    }
    CloseResults();
    return 0;
}

}  // namespace

void TVREAD(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::string word = ActionWord(action);
    if (word == "Upd") {
        std::array<char, 72> prefix{};
        prefix.fill(' ');
        database::DAGETC("FIL RIF PRFX", prefix);
        int st = 0;
        ui::XSPTXT("Prefix", support::TrimBlankRight(std::string_view(prefix.data(), prefix.size())), st);
        // "G1" is offered as the file name, and the prefix comes from the settings without its
        // trailing blanks.
        if (st == 0) ui::XSPTXT("Name", "G1", st);
        status = st == 0 ? 0 : 1;
        return;
    }
    if (word == "Acc") {
        try {
            status = ReadResults();
        } catch (const std::bad_alloc&) {
            // The exception left ReadResults before its own closing call, so the results file has
            // to be released here.
            CloseResults();
            status = 1;
        }
        // The body read last stays current; a failure leaves the common directory current.
        if (status != 0) {
            DirectoryGuard::Common();
        }
        // Tells the guard not to restore the earlier directory, so the directory selected by the
        // read outlasts this call. The "Upd" branch returns without it.
        guard.Keep();
        return;
    }
    IllegalAction("TVREAD", action, status);
}

void TVRDOP(std::string_view action, std::int32_t& status) {
    status = 0;
    // The third word of the action takes characters 8 to 10, after two three-letter words and
    // their plus signs. Shorter actions and other words are ignored with status 0.
    if (action.size() < 11 || action.substr(8, 3) != "Acc") return;
    std::array<char, 3> kinematics{};
    kinematics.fill(' ');
    std::int32_t size = 0;
    int ks = 0, ss = 0;
    ui::XSGALT("KinMatI", kinematics, ks);
    ui::XSGINT("StoSiz", size, ss);
    // Both fields must be readable, and the size in range, before an option is changed, so a
    // refused dialog leaves the earlier options in force.
    if (ks != 0 || ss != 0) {
        status = 1;
        return;
    }
    // The size goes to the directories in units of 2^24 words.
    if (size < 0 || size > 127) {
        support::MSGPUT("The storage size of a data set must lie in 0 to 127");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    FileReadOptions& options = TheFileReadOptions();
    const std::string_view answer = support::TrimBlank(std::string_view(kinematics.data(), kinematics.size()));
    // Only "Yes" and "No" change this option; any other answer keeps the previous setting, while
    // the storage size is stored in every case.
    if (answer == "Yes") options.fluidKinematics = 1;
    if (answer == "No") options.fluidKinematics = 0;
    options.storageSize = size;
}

// Serves the dialog of the equation of motion: clearing its fields, listing the model's wave
// directions and running the solution. The action is compared as a whole, without trimming, and
// anything else ends in IllegalAction.
void TVRUNF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    int st = 0;
    try {
        if (action == "Run+Equ+Upd") {
            ui::AIUNDF("WavDir", st);
            if (st == 0) ui::XSPALT("AltFrq", "Specified Frequency", st);
            if (st == 0) ui::AIUNDF("Freq", st);
            status = st == 0 ? 0 : 1;
            return;
        }
        if (action == "Run+Equ+Dir+Fil") {
            const std::vector<float> directions = ModelWaveDirections();
            int stored = 0;
            ui::XSPRVC("WavDir", directions, static_cast<int>(directions.size()), stored, st);
            status = st == 0 ? 0 : 1;
            return;
        }
        if (action == "Run+Equ+Acc") {
            std::vector<float> directions(kMostRunValues, 0.0f), frequencies(kMostRunValues, 0.0f);
            int nd = 0, nf = 0;
            ui::XSGRVC("WavDir", directions, kMostRunValues, nd, st);
            // A failed read and an empty selection are treated alike: the user is asked again and
            // nothing is solved.
            if (st != 0 || nd < 1) {
                RefuseAndAsk("No wave directions selected");
                status = 1;
                return;
            }
            std::array<char, 40> choice{};
            choice.fill(' ');
            ui::XSGALT("AltFrq", choice, st);
            if (st != 0) {
                status = 1;
                return;
            }
            const bool specified =
                support::TrimBlank(std::string_view(choice.data(), choice.size())) == "Specified Frequency";
            if (specified) {
                ui::XSGRVC("Freq", frequencies, kMostRunValues, nf, st);
                if (st != 0 || nf < 1) {
                    RefuseAndAsk("No frequencies specified");
                    status = 1;
                    return;
                }
            }
            // Mode 1 uses the frequencies typed into the dialog. In mode 2 they were not read, so
            // the count passed is 0 and the vector holds only zeros. The status of the solver
            // becomes the status of the command.
            RSEQMO(specified ? 1 : 2, frequencies, nf, directions, nd, status);
            if (status == 0) {
                support::MSGPUT("Equation of motion solved for $$$$$ wave directions");
                support::MSGIIN(nd);
                support::MSGUSE(0);
            }
            return;
        }
    } catch (const std::bad_alloc&) {
        status = 1;
        return;
    }
    IllegalAction("TVRUNF", action, status);
}

}  // namespace kalbro::response_statistics
