/*
 * Drives HP-GL pen plotters, by live dialogue or offline into a stream. HPGDRV routes drawing
 * requests, inquiries and the end of the plot, all sharing one PlotterState that SetUp resets and
 * fits to the model. Page and pen changes are only marked, and PendingActions carries them out
 * before the next point or label, since they can need an operator. Online, Reply and PollStatus
 * read the plotter's answers under time limits. After a failed write or a missing answer, output
 * is discarded and the error is kept for the status inquiry.
 */
#include "graphics/drivers/hpgl_plotter.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_stream.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/hpgl_numbers.h"
#include "graphics/kernel/request_dispatch.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {

namespace {

// The status answered after a failed write or a plotter that stopped answering.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);
// Buffer limit in bytes, one to a cell; Char flushes on reaching it.
constexpr std::size_t kCells = 228;
// Pause between commands, and the step by which PollStatus counts its waiting time.
constexpr std::int32_t kWaitMs = 500;
constexpr char kEsc = 27;

// The model number steers most choices by comparison, so its order matters: 7440, 7470 and 7475
// are the small plotters, 7550 and above the large ones. The sent fields hold what the plotter was
// last told.
struct PlotterState {
    std::int32_t model = 7550, pens = 8, national = 2;
    int handle = 1;
    // offline means that no answer can be read: waits are skipped and sizes come from tables.
    // manualPen is true while a pen put in by hand is in the holder.
    bool offline = true, scaled = true, extended = false, paperLoaded = false, manualPen = false;
    bool on = false, penDown = false;
    std::int32_t mode = 1;  // 1 absolute next, 2 a relative list to start, 0 a relative list open
    std::int32_t paper = 3, sheet = 0;
    float limits[4] = {0.0f, 0.0f, 10870.0f, 7600.0f};
    // base is the shorter side of the plotting area in plotter units and stands for 1 in
    // normalised coordinates. The origin is its lower left corner on models from 7580 up and 0 on
    // the others.
    float originX = 0.0f, originY = 0.0f, base = 7649.0f, fx = 1.0f, fy = 1.0f, patternBase = 2.0f;
    float viewport[4] = {1.0f, 0.5f, 1.0f, 0.5f}, window[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float sx = 7649.0f, sy = 7649.0f, ox = 0.0f, oy = 0.0f;
    std::int32_t pen = 1, sentPen = -1, lineType = 1, sentLineType = -1, sentSet = -1;
    float factor = 1.0f, markerSize = 80.0f, widthFactor = 0.67f, heightFactor = 0.5f;
    float sentSize[2] = {0.0f, 0.0f}, sentDirection[2] = {-1.0f, -1.0f}, sentSpace[2] = {0.0f, 0.0f};
    float sentSlant = 0.0f, sentMarkerSize = 0.0f;
    // symbolMode is true while the alternate character set is selected for markers. The two
    // pending flags wait for PendingActions.
    bool symbolMode = false, pendingPage = false, pendingPen = false;
    std::int32_t pendingState = 0;  // 0 none, 1 after a text, 2 a move pending
    float moveX = 0.0f, moveY = 0.0f, endX = 0.0f, endY = 0.0f, upX = 0.0f, upY = 0.0f;
    std::int32_t lastX = 0, lastY = 0;
    std::int32_t digitisedX = 0, digitisedY = 0, digitisedPen = 0;
    bool iso = true;
    std::vector<std::int32_t> buffer;
    bool failed = false, stopped = false;
    std::int32_t error = 0;
};

PlotterState& State() {
    static PlotterState state;
    return state;
}

// True from model 7550 up. These draw markers as characters with sizes in centimetres; the others
// draw strokes with sizes in plotter units.
bool Large() { return State().model > 7475; }

// Keeps only the first failure. It tests failed and stopped, so callers must call it before
// setting either flag.
void Fail() {
    PlotterState& s = State();
    if (s.error == 0 && !s.failed && !s.stopped) s.error = kOutputFailed;
}

// Empties the buffer even when nothing may be written any more, so output after a failure vanishes
// without growing the buffer.
void Flush() {
    PlotterState& s = State();
    if (s.buffer.empty()) return;
    if (!s.failed && !s.stopped) {
        const std::int64_t n = static_cast<std::int64_t>(s.buffer.size());
        if (files::CioWriteBytes(s.handle, s.buffer, n) != n) {
            Fail();
            s.failed = true;
        }
    }
    s.buffer.clear();
}

void Char(std::int32_t c) {
    PlotterState& s = State();
    s.buffer.push_back(c & 255);
    if (s.buffer.size() >= kCells) Flush();
}

void Text(std::string_view t) {
    for (const char c : t) Char(static_cast<unsigned char>(c));
}

// An instruction other than coordinates: an open relative list is closed.
void Instruction(std::string_view t) {
    PlotterState& s = State();
    if (s.mode == 0) s.mode = 2;
    Text(t);
}

void Escape(std::string_view t) {
    Char(kEsc);
    Text(t);
}

// Without a plotter at the other end there is nothing to wait for.
void Wait(std::int64_t ms) {
    if (!State().offline) files::CioSleep(ms);
}

// The plot stops: the plotter stayed silent past a limit.
void Stop(std::string_view what) {
    PlotterState& s = State();
    if (s.stopped) return;
    // Has to come before stopped is set, as Fail records nothing afterwards.
    Fail();
    s.stopped = true;
    // Drops what is still queued, since Flush writes nothing from here on.
    s.buffer.clear();
    char line[120];
    std::snprintf(line, sizeof line, " The HP-GL plotter %d does not answer (%.*s): the plot is stopped", s.model,
                  static_cast<int>(what.size()), what.data());
    support::UnitWriteLine(6, line);
}

// One reply line of the plotter as its numbers; an empty line or one that starts with ACK is
// status 0. False when no line came within the reply limit.
bool Reply(std::vector<std::int64_t>& numbers, std::string* raw = nullptr) {
    PlotterState& s = State();
    numbers.clear();
    if (s.stopped || s.failed) return false;
    // Replies are read only from a line the byte layer opened, or from standard input when it is
    // a terminal: in line mode standard input carries the commands, which no reply may consume.
    if (s.handle != 1 && files::CioWriteError(s.handle) == EBADF) {
        Fail();
        s.failed = true;
        return false;
    }
    if (s.handle == 1 && files::byte_stream_hooks().read == nullptr && ::isatty(STDIN_FILENO) != 1) {
        Stop("standard input is no terminal");
        return false;
    }
    // Waiting with a limit before the read keeps a silent plotter from blocking the program for
    // good.
    if (!files::CioReadReady(s.handle, PlotterLimits().replyMs)) {
        Stop("no reply");
        return false;
    }
    std::array<std::int32_t, 80> line{};
    const std::int64_t n = files::CioReadBytes(s.handle, line, 80);
    if (raw != nullptr)
        for (std::int64_t i = 0; i < n; ++i) *raw += static_cast<char>(line[static_cast<std::size_t>(i)] & 127);
    if (n == 0 || line[0] == 6) {
        numbers.push_back(0);
        return true;
    }
    // Any character other than a digit or minus ends a number, so 250,-40,1 yields 250, -40 and 1.
    // Values are capped at 1000000000, which keeps an endless run of digits from overflowing.
    bool in = false, negative = false;
    std::int64_t v = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int32_t c = line[static_cast<std::size_t>(i)] & 127;
        if (c >= '0' && c <= '9') {
            v = std::min<std::int64_t>(v * 10 + (c - '0'), 1000000000);
            in = true;
        } else if (c == '-') {
            negative = true;
            in = true;
        } else if (in) {
            numbers.push_back(negative ? -v : v);
            in = negative = false;
            v = 0;
        }
    }
    if (in) numbers.push_back(negative ? -v : v);
    // A line without a single number counts as status 0, so callers find at least one entry
    // whenever Reply returns true.
    if (numbers.empty()) numbers.push_back(0);
    return true;
}

// Gives 0 when no answer came. A line of two to four numbers is not taken for a status and counts
// as 0 too.
std::int64_t ReadStatus() {
    std::vector<std::int64_t> n;
    if (!Reply(n)) return 0;
    return n.size() == 1 || n.size() > 4 ? n[0] : 0;
}

// Repeats ESC .O (or OS;) until the status satisfies the test; false when the poll limit passed
// or the plot stopped.
template <typename Ready>
bool PollStatus(std::string_view ask, bool escape, bool waitFirst, Ready ready) {
    PlotterState& s = State();
    // Counts pauses, not real time: the time spent inside Reply is extra. The flags are tested in
    // every round because ReadStatus can stop the plot. The test passed as ready must refuse 0,
    // the value ReadStatus gives without an answer.
    for (int waited = 0;; waited += kWaitMs) {
        if (s.stopped || s.failed) return false;
        if (waited > PlotterLimits().pollMs) {
            Stop("status");
            return false;
        }
        if (waitFirst) Wait(kWaitMs);
        if (escape)
            Escape(ask);
        else
            Text(ask);
        Flush();
        if (ready(ReadStatus())) return true;
        if (!waitFirst) Wait(kWaitMs);
    }
}

// Wakes the plotter on the line with ESC .( before any output. Model 7440 gets no such sequence,
// only the flag.
void SwitchOn() {
    PlotterState& s = State();
    if (s.on) return;
    if (s.model != 7440) {
        Wait(kWaitMs);
        Escape(".(");
    }
    s.on = true;
    Flush();
}

// Puts the plotter to sleep and sends out the buffer. When it is already off it returns without
// flushing.
void SwitchOff() {
    PlotterState& s = State();
    if (!s.on) return;
    if (s.model != 7440) Escape(".)");
    s.on = false;
    Flush();
}

// On handle 1 the plotter shares standard output with other text, so it is switched off between
// pieces of work and does not take that text for commands.
void OffOnStandardOutput() {
    if (State().handle == 1) SwitchOff();
}

// Device = world * s + o, with the window centre placed on the viewport centre and the plotter's
// origin added. With the defaults, sx is 7649 and ox is 0, so 0.5 becomes 3824.5.
void Mapping() {
    PlotterState& s = State();
    s.sx = s.viewport[0] / s.window[0] * s.base;
    s.ox = s.originX - s.window[1] * s.sx + s.viewport[1] * s.base;
    s.sy = s.viewport[2] / s.window[2] * s.base;
    s.oy = s.originY - s.window[3] * s.sy + s.viewport[3] * s.base;
}

// Moves (pen 0) or draws (pen 1) to a plotter point.
void Primitive(std::int32_t X, std::int32_t Y, bool down) {
    PlotterState& s = State();
    // Pen changes go out before the coordinates, so the travel that follows already has the right
    // pen state.
    if (down != s.penDown) {
        Text(down ? "PD" : "PU");
        s.penDown = down;
    }
    // Coordinates start absolute, then a relative list opens and grows. A move to 100,100 and
    // draws to 150,100 and 150,130 give PA100,100PDPR50,0,0,30. lastX, lastY keep the whole-number
    // target, so rounding does not add up.
    if (s.mode == 1) {
        Text("PA" + HpglInt(X) + "," + HpglInt(Y));
        s.mode = 2;
    } else if (s.mode == 2) {
        Text("PR" + HpglInt(X - s.lastX) + "," + HpglInt(Y - s.lastY));
        s.mode = 0;
    } else {
        Text("," + HpglInt(X - s.lastX) + "," + HpglInt(Y - s.lastY));
    }
    s.lastX = X;
    s.lastY = Y;
}

// The clamp keeps large coordinates inside the 32-bit range, where the conversion is defined.
std::int32_t Trunc(float v) { return static_cast<std::int32_t>(std::clamp(v, -2.0e9f, 2.0e9f)); }

void PenUp() {
    PlotterState& s = State();
    if (!s.penDown) return;
    Instruction("PU");
    s.penDown = false;
}

// Sends the type only when it differs from the last one. To force a repeat, callers set
// sentLineType to -1 first.
void SendLineType(std::int32_t t) {
    PlotterState& s = State();
    if (t == s.sentLineType) return;
    s.sentLineType = t;
    std::int32_t d = t / 10;
    const std::int32_t r = t % 10;
    // Types ending in 0, 1, 2 or 9 become a bare LT, a solid line.
    if (r < 3 || r > 8) {
        Instruction("LT");
        return;
    }
    Instruction("LT");
    // Tens from 10 up mean a negative pattern on models from 7550: type 124 goes out as LT-2,2.0.
    if (d >= 10 && s.model >= 7550) {
        Char('-');
        d -= 10;
    }
    const std::int32_t pattern = kHpglPatterns[r];
    float length = static_cast<float>(d);
    // Without tens the length comes from the sheet-dependent patternBase and the current factor.
    // With tens it is taken as it is: type 36 gives LT3,3.0.
    if (d == 0) {
        length = s.patternBase * s.factor;
        if (r == 3) length *= 0.5f;
        if (s.scaled && pattern >= 4 && pattern <= 6) length *= 2.0f;
    }
    Text(HpglInt(pattern) + "," + HpglReal(length));
}

// The digitise loop: the operator presses enter on the plotter; its point and pen come back.
void Digitise() {
    PlotterState& s = State();
    PenUp();
    Instruction("DP;");
    Flush();
    // Waits for the bit of value 4 in the answer to OS, which says that a point has been entered.
    // Only then does OD have something to return.
    if (!PollStatus("OS;", false, true, [](std::int64_t st) { return (st & 4) != 0; })) return;
    Text("OD;");
    Flush();
    std::vector<std::int64_t> n;
    // An answer without exactly three numbers leaves the earlier point in place.
    if (Reply(n) && n.size() == 3) {
        s.digitisedX = static_cast<std::int32_t>(n[0]);
        s.digitisedY = static_cast<std::int32_t>(n[1]);
        s.digitisedPen = static_cast<std::int32_t>(n[2]);
    }
}

// Finds the corners of the plotting area, from tables offline and from the plotter online, and
// derives base, aspect, origin and dash length. If the plotter does not answer properly, it
// returns early and the old values stay.
void ReadLimits() {
    PlotterState& s = State();
    float* l = s.limits;
    if (s.offline) {
        if (s.model == 7475) {
            const float w = s.paper == 3 ? 16158.0f : 11040.0f, h = s.paper == 3 ? 11040.0f : 7721.0f;
            l[0] = 0.0f, l[1] = 0.0f, l[2] = w, l[3] = h;
        } else if (s.model == 7550) {
            const float w = s.paper == 3 ? 15970.0f : 10870.0f, h = s.paper == 3 ? 10870.0f : 7600.0f;
            l[0] = 0.0f, l[1] = 0.0f, l[2] = w, l[3] = h;
        } else {
            // From 7580 up the origin lies in the middle of the sheet, so the table holds half
            // sizes and the corners are -x, -y and x, y.
            float x = 0.0f, y = 0.0f;
            switch (s.sheet) {
                case 0:
                    x = 22790.0f, y = 16340.0f;
                    break;
                case 1:
                    x = 15720.0f, y = 11360.0f;
                    break;
                case 2:
                    x = s.model == 7580 ? 10880.0f : 7475.0f, y = s.model == 7580 ? 7860.0f : 11385.0f;
                    break;
                case 3:
                    x = 7380.0f, y = 5430.0f;
                    break;
                case 4:
                    x = 3300.0f, y = 5430.0f;
                    break;
                default:
                    // Other numbers hold width and height in centimetres as two parts, with 200
                    // units for each half centimetre pair: 8460 gives x = 16800 and y = 12000, a
                    // sheet of 84 by 60 cm.
                    x = static_cast<float>(s.sheet / 100 * 200), y = static_cast<float>(s.sheet % 100 * 200);
                    break;
            }
            l[0] = -x, l[1] = -y, l[2] = x, l[3] = y;
        }
    } else {
        if (s.model >= 7550) {
            // The plotter answers ESC .L once its buffer has run empty, so the answer serves as a
            // signal and its number is not used.
            Escape(".L");
            Flush();
            std::vector<std::int64_t> ignored;
            Reply(ignored);
            if (!PollStatus(".O", true, false, [](std::int64_t st) { return (st & 8) != 0 && (st & 48) == 0; })) return;
        }
        // OH returns the hard-clip limits as lower left and upper right corner, four numbers in
        // the order of limits.
        Text("OH;");
        Flush();
        std::vector<std::int64_t> n;
        if (!Reply(n) || n.size() != 4) return;
        for (int i = 0; i < 4; ++i) l[i] = static_cast<float>(n[static_cast<std::size_t>(i)]);
    }
    const float w = l[2] - l[0], h = l[3] - l[1];
    // The floor of 1 keeps the divisions by base defined when the limits coincide.
    s.base = std::max(1.0f, std::min(w, h));
    if (s.model >= 7580) {
        s.originX = l[0];
        s.originY = l[1];
    }
    s.fx = w / s.base;
    s.fy = h / s.base;
    // LT lengths are a percentage of the diagonal of the scaling rectangle, so a fixed dash size
    // needs a value that shrinks as the sheet grows.
    if (!s.scaled) {
        s.patternBase = 2.0f;
    } else if (s.model > 7550) {
        const float unit = 2.5e-3f;  // centimetres per plotter unit
        const float a = w * unit - 3.0f, b = h * unit - 3.0f;
        // 50 percent divided by the diagonal in centimetres is half a centimetre. A sheet of 78.6
        // by 56.8 cm has a reduced diagonal of about 92.8 and gets 0.54.
        s.patternBase = 50.0f / std::sqrt(a * a + b * b);
    } else {
        s.patternBase = l[3] <= 10000.0f ? 1.623f : 1.099f;
        // The stored length may have changed, so the next line sends its type again.
        s.sentLineType = -1;
    }
    if (s.model >= 7550) Mapping();
}

// Carries out the page change first and then the pen change, because a new page can change the
// limits and reset the sent pen. Both flags are cleared before the work starts.
void PendingActions() {
    PlotterState& s = State();
    if (s.pendingPage) {
        s.pendingPage = false;
        if (s.model >= 7550) PenUp();
        if (s.model <= 7475) {
            // The small plotters cannot feed paper by command: online, the pen is parked and the
            // operator confirms the new sheet with enter. Offline nothing is sent.
            if (!s.offline) {
                s.sentPen = -1;
                s.mode = 1;
                Primitive(0, 0, false);
                Digitise();
            }
        } else {
            if (s.model == 7550) {
                Instruction("PG1;");
                Flush();
            } else if (s.paperLoaded) {
                Instruction(s.model == 9001 ? "AH;" : "PG;");
                Flush();
                if (!s.offline) PollStatus(".O", true, true, [](std::int64_t st) { return (st & 4) != 0; });
            } else {
                Instruction("NR;");
                Flush();
            }
            s.mode = 1;
            // The new sheet may differ in size, so limits and mapping are worked out again before
            // anything is drawn on it.
            ReadLimits();
        }
    }
    if (s.pendingPen) {
        s.pendingPen = false;
        if (s.pen == s.sentPen) return;
        // The pen put in by hand has to be taken out first, and the operator confirms that with
        // enter.
        if (s.model == 7470 && s.manualPen) {
            Digitise();
            s.manualPen = false;
        }
        if (s.model == 7440 || s.model == 7475 || s.model == 7470) {
            s.mode = 1;
            Primitive(0, s.model == 7470 ? 3820 : 0, false);
        }
        // This model has two pen stalls. For a higher number the holder is emptied and the
        // operator mounts the pen and confirms.
        if (s.model == 7470 && s.pen > 2) {
            Instruction("SP");
            Digitise();
            s.manualPen = true;
        } else {
            Instruction("SP");
            // A single digit, which is why the pen number is clamped to 0 to 9.
            Char('0' + std::clamp(s.pen, 0, 9));
        }
        s.sentPen = s.pen;
        // The small models were sent away for the pen change, so the next stroke has to travel
        // back to the held point.
        if (s.model <= 7475) s.pendingState = 2;
    }
}

// Moves to the held point after a move or a text. It leaves pendingState alone; the caller sets
// the new state.
void SendPendingMove() {
    PlotterState& s = State();
    if (s.pendingState == 0) return;
    Primitive(Trunc(s.moveX), Trunc(s.moveY), false);
}

// Handles one coordinate request. The function number packs two things: functions 0 to 3 are the
// pen position, 4 to 7 the end point and 8 to 11 the up point, while the bit of value 2 tells a
// draw from a move. So 3 draws, and 9 / 4 = 2 makes 9 an up point.
void Point(const kernel::RequestArea& a, std::int32_t function) {
    PlotterState& s = State();
    SwitchOn();
    PendingActions();
    const float X = a.RealWord(2) * s.sx + s.ox, Y = a.RealWord(3) * s.sy + s.oy;
    const std::int32_t type = (function / 4) % 4 + 1;
    const bool draw = (function & 2) != 0;
    if (type == 2) {
        s.endX = X;
        s.endY = Y;
    } else if (type == 3) {
        s.upX = X;
        s.upY = Y;
    } else if (type == 1) {
        if (draw) {
            // Type 2 is travelled with the pen up, so the held move can be left out: going
            // straight to the target ends in the same place.
            if (s.lineType == 2) {
                if (s.sentLineType % 10 >= 3 && s.sentLineType % 10 <= 8) SendLineType(1);
                Primitive(Trunc(X), Trunc(Y), false);
            } else {
                SendPendingMove();
                SendLineType(s.lineType);
                Primitive(Trunc(X), Trunc(Y), true);
            }
            s.pendingState = 0;
        } else {
            // A move is only noted, so of several in a row just the last one costs pen travel.
            s.pendingState = 2;
        }
        s.moveX = X;
        s.moveY = Y;
    }
}

// Small models draw the marker from strokes, large ones print one character of the alternate set.
// Either way the next line starts again from the marker's centre.
void Marker(std::int32_t p) {
    PlotterState& s = State();
    if (!Large()) {
        SendLineType(1);
        // Size 80 gives half 40 and step 20, so the five grid positions run from -40 to +40 around
        // the point.
        const std::int32_t half = Trunc(s.markerSize) / 2, step = half / 2;
        const std::int32_t x0 = Trunc(s.moveX), y0 = Trunc(s.moveY);
        const auto draw = [&](std::string_view strokes) {
            for (std::size_t i = 0; i + 2 < strokes.size(); i += 3)
                Primitive(x0 - half + (strokes[i + 1] - '0') * step, y0 - half + (strokes[i + 2] - '0') * step,
                          strokes[i] == 'D');
        };
        if (p >= 0 && p <= 7) {
            draw(kHpglMarkerStrokes[p]);
        } else if (p == 8) {
            draw(kHpglMarkerStrokes[3]);
            draw(kHpglMarkerStrokes[4]);
        } else {
            draw(kHpglMarkerStrokes[0]);
        }
    } else {
        static constexpr char kSymbols[] = "OCHDEAFBLGIJKNM";
        Primitive(Trunc(s.moveX), Trunc(s.moveY), false);
        const std::int32_t m = p < 0 || p > 14 ? 0 : p;
        // SA stays in force over following markers; Label sends SS to return to the normal set.
        if (!s.symbolMode) {
            Instruction("SA");
            s.symbolMode = true;
        }
        if (std::fabs(s.markerSize - s.sentMarkerSize) > 0.01f) {
            // Width and height in centimetres: size 0.3 gives SI.3,.4.
            Instruction("SI" + HpglReal(s.markerSize) + "," + HpglReal(4.0f * s.markerSize / 3.0f));
            s.sentMarkerSize = s.markerSize;
            // Markers and labels share the SI setting, so each side spoils the other's record to
            // have its size sent again.
            s.sentSize[0] = s.sentSize[1] = -1.0f;
        }
        // Markers are printed level and upright, so a direction or slant left by a label is undone
        // here.
        if (s.sentDirection[1] != 0.0f) {
            Instruction("DI20.0,.0");
            s.sentDirection[0] = 20.0f;
            s.sentDirection[1] = 0.0f;
        }
        if (s.sentSlant != 0.0f) {
            Instruction("SL");
            s.sentSlant = 0.0f;
        }
        Instruction("LB");
        Char(kSymbols[m]);
        Char(7);
    }
    s.pendingState = 2;
}

// Character sets by national-variant index 1 to 11, and the translation row (0: none).
constexpr std::int32_t kBasicSets[11] = {0, 3, 3, 2, 2, 0, 2, 4, 4, 3, 2};
// Both set tables are indexed by the national index less 1. The ISO numbers are 0 or 30 to 39,
// which is how Label tells that no translation is needed.
constexpr std::int32_t kIsoSets[11] = {0, 32, 30, 33, 34, 35, 36, 37, 38, 39, 31};
constexpr std::int32_t kRows[11] = {0, 1, 2, 3, 4, 0, 5, 6, 7, 2, 8};
// The character codes that national variants replace. The position in this list is the column of
// kTranslation.
constexpr std::int32_t kNationalCodes[11] = {39, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
// Each entry: a character and an overstrike (0: none).
constexpr std::int32_t kTranslation[8][11][2] = {
    {{39, 0}, {64, 0}, {92, 0}, {91, 0}, {65, 124}, {32, 0}, {96, 0}, {94, 0}, {93, 0}, {97, 126}, {32, 0}},
    {{39, 0}, {64, 0}, {65, 123}, {79, 123}, {65, 124}, {32, 0}, {96, 0}, {97, 125}, {111, 125}, {97, 126}, {32, 0}},
    {{126, 0},
     {64, 0},
     {65, 123},
     {79, 123},
     {85, 123},
     {32, 94},
     {32, 96},
     {97, 125},
     {111, 125},
     {117, 125},
     {32, 0}},
    {{126, 0}, {97, 96}, {32, 124}, {92, 0}, {32, 0}, {32, 94}, {32, 96}, {101, 39}, {117, 96}, {101, 96}, {32, 125}},
    {{126, 0}, {64, 0}, {32, 124}, {92, 0}, {101, 39}, {32, 94}, {117, 96}, {97, 96}, {111, 96}, {101, 96}, {105, 96}},
    {{32, 39}, {64, 0}, {92, 0}, {78, 124}, {35, 0}, {32, 94}, {96, 0}, {32, 0}, {110, 126}, {99, 0}, {32, 126}},
    {{32, 39}, {64, 0}, {65, 124}, {67, 0}, {79, 124}, {32, 94}, {96, 0}, {97, 126}, {99, 0}, {111, 126}, {32, 0}},
    {{126, 0},
     {69, 0},
     {65, 123},
     {79, 123},
     {65, 124},
     {85, 123},
     {101, 39},
     {97, 125},
     {111, 125},
     {97, 124},
     {117, 125}}};

// An index outside 1 to 11 falls back to 2, so the tables can be read without a further check.
std::int32_t NationalIndex() {
    const std::int32_t k = State().national;
    return k >= 1 && k <= 11 ? k : 2;
}

// Writes n characters from the held point to the end point, with the up point giving height and
// slant. Afterwards the end point becomes the current point, even when the label was too short to
// print.
void Label(const kernel::RequestArea& a, std::int32_t n) {
    PlotterState& s = State();
    // Word 1 is the operation and the others hold two characters each, so the loop stays inside
    // the request area.
    n = std::clamp(n, 0, 2 * (static_cast<std::int32_t>(a.words.size()) - 1));
    SwitchOn();
    PendingActions();
    const std::int32_t k = NationalIndex();
    const std::int32_t set = (s.iso ? kIsoSets : kBasicSets)[k - 1];
    if (set != s.sentSet) {
        Instruction("CS" + HpglInt(set));
        s.sentSet = set;
    }
    // After a text (state 1) no move is sent, so the next label goes on where the plotter's pen
    // stopped.
    if (s.pendingState == 2) SendPendingMove();
    PenUp();
    const float bx = s.endX - s.moveX, by = s.endY - s.moveY;
    const float hx = s.upX - s.moveX, hy = s.upY - s.moveY;
    const float b = std::hypot(bx, by);
    if (b >= 1.0f && n >= 1) {
        if (s.model >= 7550 && s.symbolMode) {
            Instruction("SS");
            s.symbolMode = false;
        }
        const float cross = bx * hy - by * hx;
        // Centimetres at 400 units each: 10 characters on 2000 units with factor 0.67 are 0.335
        // wide.
        const float width = s.widthFactor * b / static_cast<float>(n) / 400.0f;
        const float height = s.heightFactor * std::fabs(cross) / b / 400.0f;
        if (std::fabs(width - s.sentSize[0]) > 0.01f || std::fabs(height - s.sentSize[1]) > 0.01f) {
            Instruction("SI" + HpglReal(width) + "," + HpglReal(height));
            s.sentSize[0] = width;
            s.sentSize[1] = height;
            // The marker size is no longer what the plotter has, so the next marker sends its own.
            s.sentMarkerSize = -1.0f;
        }
        const float larger = std::max(std::fabs(bx), std::fabs(by));
        const float scale = larger > 127.0f ? 127.0f / larger : 1.0f;
        const float dx = bx * scale, dy = by * scale;
        if (std::fabs(dx - s.sentDirection[0]) > 1.0f || std::fabs(dy - s.sentDirection[1]) > 1.0f) {
            Instruction("DI" + HpglReal(dx) + "," + HpglReal(dy));
            s.sentDirection[0] = dx;
            s.sentDirection[1] = dy;
        }
        if (s.model >= 7550) {
            // A plotter character cell is 1.5 widths by 2 heights. These values stretch it so that
            // each character takes exactly its share of the baseline; factors 0.67 and 0.5 give
            // -0.005 and 0. Neither factor may be zero.
            const float e1 = 2.0f / (3.0f * s.widthFactor) - 1.0f, e2 = 1.0f / (2.0f * s.heightFactor) - 1.0f;
            if (e1 != s.sentSpace[0] || e2 != s.sentSpace[1]) {
                Instruction("ES" + HpglReal(e1) + "," + HpglReal(e2));
                s.sentSpace[0] = e1;
                s.sentSpace[1] = e2;
            }
        }
        const float slant = cross != 0.0f ? (bx * hx + by * hy) / cross : 0.0f;
        if (slant != s.sentSlant) {
            Instruction("SL");
            if (std::fabs(slant) >= 0.01f) Text(HpglReal(slant));
            s.sentSlant = slant;
        }
        // Makes room first, so that a label that fits the buffer goes out together with its
        // terminator.
        if (s.buffer.size() + static_cast<std::size_t>(n) + 6 > kCells) Flush();
        Instruction("LB");
        // Only the basic sets 2 to 4 lack the national characters. For index 4, code 91 is column
        // 2 of row 3 and goes out as 65 followed by 123.
        const bool translate = set >= 2 && set <= 4;
        const std::int32_t row = kRows[k - 1];
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t word = a.words[static_cast<std::size_t>(1 + i / 2)];
            std::int32_t c = (i % 2 == 0 ? word >> 8 : word) & 127;
            if (translate) {
                if (c == 35 && (k == 8 || k == 9)) c = 32;
                const std::int32_t* at = std::find(std::begin(kNationalCodes), std::end(kNationalCodes), c);
                if (at != std::end(kNationalCodes) && row > 0) {
                    const std::int32_t* t = kTranslation[row - 1][at - std::begin(kNationalCodes)];
                    Char(t[0]);
                    if (t[1] != 0) Char(t[1]);
                    continue;
                }
                if (c == 95) Char(32);
            }
            Char(c);
        }
        Char(7);
    }
    s.pendingState = 1;
    // The text moved the pen by an amount not tracked here, so the next point is sent as an
    // absolute position.
    s.mode = 1;
    s.moveX = s.endX;
    s.moveY = s.endY;
}

void Arc(std::int32_t p) {
    PlotterState& s = State();
    // These plotters have no arc instruction. The arc is left out, and its end point becomes the
    // held move so that the next line starts in the right place.
    if (s.model == 7470 || (s.model == 7440 && !s.extended)) {
        s.moveX = s.endX;
        s.moveY = s.endY;
        s.pendingState = 2;
        return;
    }
    SendPendingMove();
    SendLineType(s.lineType == 2 ? 1 : s.lineType);
    if (!s.penDown) {
        Instruction("PD");
        s.penDown = true;
    }
    const auto small = [](float v) { return std::fabs(v) < 1.0f ? 0.0f : v; };
    const float cx = small(s.endX - s.moveX), cy = small(s.endY - s.moveY);
    const float rx = small(s.upX - s.moveX), ry = small(s.upY - s.moveY);
    // The up point is the centre. If it coincides with the start there is no radius, and the
    // current point just moves on to the end.
    if (rx != 0.0f || ry != 0.0f) {
        const std::int32_t X = Trunc(s.upX), Y = Trunc(s.upY);
        // The small models take coordinates up to 32767 only. With a centre beyond that, a
        // straight line to the end point replaces the arc.
        if (Large() || (std::abs(X) <= 32767 && std::abs(Y) <= 32767)) {
            const float dot = cx * rx + cy * ry, cross = cx * ry - cy * rx;
            // Half a circle from 100,0 to -100,0 around 0,0 has cross 0, so the angle is 0 and the
            // sweep 180. dot is 0 when start and end coincide, and -90 then gives 360.
            const float angle = dot == 0.0f ? -90.0f : std::atan(cross / dot) * 57.29578f;
            float sweep = 2.0f * (90.0f - angle);
            // Parameter 1 runs the other way round: a sweep of 90 becomes -270, while a full
            // circle is left alone.
            if (p == 1 && sweep != 360.0f) sweep -= 360.0f;
            const float tolerance = std::min(5.0f, 8000.0f / std::hypot(rx, ry));
            Instruction("AA" + HpglInt(X) + "," + HpglInt(Y) + "," + HpglReal(sweep) + "," + HpglReal(tolerance));
            s.lastX = Trunc(s.endX);
            s.lastY = Trunc(s.endY);
        } else {
            s.mode = 1;
            Primitive(Trunc(s.endX), Trunc(s.endY), true);
        }
    }
    s.moveX = s.endX;
    s.moveY = s.endY;
    s.pendingState = 0;
    s.mode = 1;
}

// Carries out one drawing request. Attributes are mostly just stored here, and the plotter hears
// of them when a point, marker or label needs them.
void Request(kernel::RequestArea& a) {
    PlotterState& s = State();
    const Operation op = DecodeOperation(a.Word(1));
    switch (op.cls) {
        case 4:
            if (op.function == 6) {
                // The size depends on base, and loading a waiting page can change base, so the
                // pending actions come first.
                SwitchOn();
                PendingActions();
                if (!Large()) {
                    s.markerSize = a.RealWord(2) * s.base;
                    if (s.markerSize < 5.0f) s.markerSize = 80.0f;
                } else {
                    s.markerSize = a.RealWord(2) * s.base * 2.5e-3f;
                    // Written as a negated comparison so that a value that is not a number also
                    // falls back to 0.3.
                    if (!(s.markerSize >= 0.1f)) s.markerSize = 0.3f;
                }
            } else if (op.function == 7) {
                if (s.model >= 7550) s.widthFactor = a.RealWord(2);
                s.heightFactor = a.RealWord(3);
            } else if (op.function == 8 || op.function == 9) {
                for (int i = 0; i < 4; ++i) s.viewport[i] = a.RealWord(2 + i);
            } else if (op.function == 10 || op.function == 11) {
                // A window recomputes the mapping at once; a viewport waits for the next window or
                // picture start.
                for (int i = 0; i < 4; ++i) s.window[i] = a.RealWord(2 + i);
                Mapping();
            }
            break;
        case 5:
            if (op.function <= 11) Point(a, op.function);
            break;
        case 7:
            if (op.function == 1) Label(a, op.parameter);
            break;
        case 8:
            if (op.function == 0) {
                Marker(op.parameter);
            } else if (op.function == 1) {
                s.lineType = op.parameter;
            } else if (op.function == 4) {
                // Only a mark: the sheet is changed when something is drawn on the next page, so a
                // last page is not followed by an empty one. From 255 on EndOfPlot does the work.
                if (op.parameter <= 254) s.pendingPage = true;
            } else if (op.function == 8 || op.function == 9) {
                Arc(op.parameter);
            } else if (op.function == 12) {
                s.national = op.parameter;
            }
            break;
        case 10:
            if (op.parameter < 1) {
                SwitchOn();
                // The end of a picture leaves the buffer to fill up further unless the output goes
                // to standard output, where switching off flushes it.
                Instruction("PU;");
                s.penDown = false;
                OffOnStandardOutput();
            } else {
                Mapping();
                s.mode = 1;
                s.lineType = 1;
                s.factor = 1.0f;
                s.pen = 1;
                // Marked, not sent: a pen chosen before the first point replaces pen 1 without an
                // extra pen change.
                s.pendingPen = true;
            }
            break;
        case 11:
            if (op.function == 0) {
                s.pen = a.Word(2);
                // Numbers the plotter has no pen for become 1, except online on model 7470, where
                // the operator can mount any positive number by hand.
                if ((s.pen > s.pens || s.pen < 0) && !(s.model == 7470 && !s.offline && s.pen > 0)) s.pen = 1;
                s.pendingPen = true;
            }
            break;
        case 12:
            if (op.function == 3) {
                const float f = op.parameter == 0 ? 1.0f : static_cast<float>(op.parameter) / 10.0f;
                if (f != s.factor) {
                    s.factor = f;
                    // The length is part of the LT instruction, so a pattern in use has to be sent
                    // again with the new factor.
                    if (s.sentLineType > 2) {
                        const std::int32_t t = s.sentLineType;
                        s.sentLineType = -1;
                        SendLineType(t);
                    }
                }
            }
            break;
        default:
            break;
    }
}

// Resets the state, picks the model and its options, fills the reply words and sends the opening
// dialogue. The model has to be final before the size, marker and character set rules below
// compare it.
void SetUp(kernel::RequestArea& a) {
    const auto option = [&](int i) { return a.Exchange(6 + i); };
    PlotterState& s = State();
    s = PlotterState{};
    // One word carries two values: the device type in the high part and the national index in the
    // low byte.
    const std::int32_t type = a.Exchange(3) / 256;
    s.national = a.Exchange(3) & 255;
    s.offline = option(3) != 0;
    s.scaled = option(6) == 0;
    s.handle = std::max({1, option(1), a.Exchange(1) & 255});
    switch (type) {
        case 83:
            s.model = 7440;
            if (s.offline) s.extended = option(4) == 1;
            break;
        case 9:
            s.model = 7470, s.pens = 2;
            break;
        case 4:
            s.model = 7475, s.pens = 6;
            break;
        case 18:
            s.model = 7580;
            if (s.offline) {
                const std::int32_t v = option(5);
                if (v == 7586 || v == 9001) {
                    // 7586 and 9001 start with paper loaded, so a page change advances it; -7586
                    // selects model 7586 without that, and its page change sends NR.
                    s.model = v;
                    s.paperLoaded = true;
                } else if (v == 7585) {
                    s.model = 7585;
                } else if (v == -7586) {
                    s.model = 7586;
                }
            }
            break;
        default:
            s.model = 7550;
            break;
    }
    // A negative sheet number counts as 1, and so does 0 on model 7580.
    s.sheet = option(4) < 0 || (s.model == 7580 && option(4) == 0) ? 1 : option(4);
    if ((type == 4 || type == 80) && s.offline) s.paper = option(4) >= 4 ? 4 : 3;
    if (s.model == 7440 || s.model == 7470) {
        // These two models never get to ReadLimits, so their base and dash length are fixed here.
        s.base = 7649.0f;
        s.patternBase = s.scaled ? 1.623f : 2.0f;
    }
    Mapping();
    // The small models begin with a waiting page, so online the operator is asked for paper before
    // the first stroke.
    s.pendingPage = s.model <= 7475;
    if (Large()) s.markerSize = 0.3f;
    a.Exchange(4) = 0;
    a.Exchange(5) = 1;
    a.Exchange(6) = 1;
    SwitchOn();
    Escape(".I30;;17:");
    Flush();
    Wait(kWaitMs);
    Escape(".N;19;:");
    Escape(".M;0;10:");
    Flush();
    Wait(kWaitMs);
    if (s.model == 7550 && !s.offline) {
        Escape(".T;;;;1000:");
        // The answer arrives once the buffer is empty, which shows that the settings above have
        // been taken in.
        Escape(".L");
        Flush();
        std::vector<std::int64_t> ignored;
        Reply(ignored);
    }
    Text("DF");
    if (s.model >= 7550) Text("AP7CA5");
    // Byte 7 becomes the label terminator that Label and Marker send after their text.
    Text("DT");
    Char(7);
    Text("VS;");
    if (s.model == 7440 && !s.offline) {
        Text("OO;");
        Flush();
        std::vector<std::int64_t> ignored;
        std::string raw;
        // The answer lists the installed options. With one-digit fields and commas, character 8 is
        // the fifth field, and a 1 there means that arcs can be used.
        if (Reply(ignored, &raw) && raw.size() >= 9 && raw[8] == '1') s.extended = true;
    } else if (s.model == 7475) {
        ReadLimits();
    } else if (s.model == 7550) {
        Text("CV0;");
        Flush();
        ReadLimits();
    } else if (s.model >= 7580) {
        if (s.offline) {
            ReadLimits();
        } else {
            Escape(".O");
            Flush();
            // Bit 1 tells whether a sheet is in place. Without one, limits cannot be read yet, so
            // this is left to the first page change.
            if ((ReadStatus() & 1) != 0) {
                s.paperLoaded = true;
                ReadLimits();
            } else {
                s.paperLoaded = false;
                s.pendingPage = true;
            }
        }
    }
    if (s.handle == 1)
        SwitchOff();
    else
        Flush();
    // Whether the plotter has the ISO character sets; if not, Label uses the basic sets and
    // translates.
    s.iso = s.model > 7474 || (s.model == 7440 && s.extended);
    if (s.model == 7470 || (s.model == 7440 && !s.extended)) s.iso = false;
}

void Describe(kernel::RequestArea& a) {
    PlotterState& s = State();
    // The reply contains the sheet size, so a waiting page is loaded first. The pen flag is held
    // back meanwhile, so that asking for a description does not pick up a pen.
    if (s.model >= 7550 && s.pendingPage) {
        const bool pen = s.pendingPen;
        s.pendingPen = false;
        PendingActions();
        s.pendingPen = pen;
    }
    const bool basic = s.model == 7470 || (s.model == 7440 && !s.extended);
    const std::int32_t integers[24] = {0, 0, 0,      0, 1, 0, 0, 0, 0, 1, 0, 0, 33, 1, basic ? 0 : 1,
                                       1, 0, s.pens, 0, 0, 0, 0, 0, 0};
    if (s.model == 7440 || s.model == 7470) {
        const float reals[6] = {1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f};
        CopyDescription(a, integers, reals);
    } else {
        // Size of the base side in metres: 7600 units at 2.5e-5 give 0.19. Model 7475 has slightly
        // smaller units.
        const float metres = s.base * (s.model == 7475 ? 2.4875622e-5f : 2.5e-5f);
        const float reals[6] = {s.fx, s.fy, 10000.0f, metres, 1.0f / s.base, 0.6f};
        CopyDescription(a, integers, reals);
    }
}

// Answers inquiries through the exchange words. Code 0 is the set-up and has to come before the
// others, as it chooses the model they depend on.
void Inquiry(kernel::RequestArea& a) {
    PlotterState& s = State();
    switch (InquiryCode(a.command)) {
        case 0:
            SetUp(a);
            break;
        case 1:
            Describe(a);
            break;
        case 3:
            a.Exchange(1) = s.error;
            // Cleared when read. The failed and stopped flags stay, and they keep Fail from
            // recording again, so one failure is reported once.
            s.error = 0;
            break;
        case 6: {
            a.Exchange(3) = 0;
            if (s.offline) break;
            const std::int32_t n = std::min(a.Exchange(2), static_cast<std::int32_t>(a.words.size()));
            // Looks through the list of awaited input devices for 513, the digitiser, and answers
            // with its position in the list. 0 means that it is not there or that the plotter is
            // offline.
            for (std::int32_t i = 1; i <= n; ++i) {
                if (a.Word(i) != 513) continue;
                SwitchOn();
                PendingActions();
                Digitise();
                OffOnStandardOutput();
                a.Exchange(3) = i;
                break;
            }
            break;
        }
        case 7:
            if (s.handle == 1)
                SwitchOff();
            else
                Flush();
            break;
        case 8:
            if (a.Exchange(1) == 513) {
                a.Word(1) = s.digitisedPen;
                // Undoes the origin and base part of Mapping, giving normalised coordinates: with
                // base 7600 and origin 0, x = 3800 returns 0.5.
                a.SetRealWord(81, (static_cast<float>(s.digitisedX) - s.originX) / s.base);
                a.SetRealWord(82, (static_cast<float>(s.digitisedY) - s.originY) / s.base);
            } else if (a.Exchange(1) == 2325 && !s.offline) {
                std::vector<std::int64_t> ignored;
                std::string raw;
                Reply(ignored, &raw);
                // Copies the plotter's raw answer one character to a word, cut to the caller's
                // count and to 120.
                const std::int32_t n = std::min({a.Exchange(2), static_cast<std::int32_t>(raw.size()), 120});
                for (std::int32_t i = 1; i <= n; ++i)
                    a.Word(i) = static_cast<unsigned char>(raw[static_cast<std::size_t>(i - 1)]);
            }
            break;
        case 9:
            if (a.Exchange(1) == 2316) {
                SwitchOn();
                Instruction("VS");
                // Speed, then acceleration on models from 7550; the count in word 4 tells which
                // values were given. Without any, a bare VS restores the default speed.
                if (a.Exchange(4) >= 1) Text(HpglInt(Trunc(a.RealReply(1))));
                if (s.model >= 7550 && a.Exchange(4) >= 2) Text("AS" + HpglInt(Trunc(a.RealReply(2))));
                Char(';');
            } else if (a.Exchange(1) == 2324 && a.Exchange(2) > 0) {
                SwitchOn();
                const std::int32_t n = std::min(a.Exchange(2), 120);
                for (std::int32_t i = 1; i <= n; ++i) Char(a.Word(i));
                Wait(1000);
            } else {
                break;
            }
            OffOnStandardOutput();
            // The bytes just sent may have moved the pen or ended a coordinate list, so the next
            // stroke starts from an absolute position.
            s.mode = 1;
            s.pendingState = 2;
            break;
        default:
            break;
    }
}

// Puts the pen away and releases the last sheet. The tests run from the special case to the
// general one: 7550 ejects, larger models without loaded paper go not ready, 9001 gets AH and the
// remaining ones PG.
void EndOfPlot() {
    PlotterState& s = State();
    if (s.manualPen) return;
    SwitchOn();
    Instruction("SP");
    if (s.model < 7500) Primitive(0, 0, false);
    if (s.model == 7550)
        Text("PG");
    else if (s.model > 7550 && !s.paperLoaded)
        Text("NR");
    else if (s.model == 9001)
        Text("AH");
    else if (s.model > 7550)
        Text("PG");
    Char(';');
    // Also flushes: SwitchOn above made sure that the plotter counts as on, so this call does not
    // return early.
    SwitchOff();
}

}  // namespace

// The reference can be written to. Reply and PollStatus read the limits afresh at each use, so a
// change takes effect at once.
PlotterPeerLimits& PlotterLimits() {
    static PlotterPeerLimits limits;
    return limits;
}

// Requests and inquiries work on the kernel's shared request area; the end of the plot needs
// nothing but the stored state. Other kinds are ignored.
void HPGDRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        Request(kernel::Requests());
    else if (kind == kCallInquiry)
        Inquiry(kernel::Requests());
    else if (kind == kCallEnd)
        EndOfPlot();
}

}  // namespace kalbro::graphics::drivers
