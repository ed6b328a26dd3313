// The pending message of the environment, its display and the message entries of the
// application.
#include "ui/messages/messages.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "support/text_handling.h"
#include "support/messages/message_issue.h"

namespace kalbro::ui {

namespace {

// Both streams are flushed first, so that output still buffered on one does not appear after text
// written later to the other.
void WriteStream(std::FILE* f, std::string_view text) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fflush(f);
}

// The display of a message: the front end's when one is installed, else the standard streams.
void Display(int code, const MsgBox& box, std::string_view text) {
    auto& m = Messages();
    // An installed display is not enough: until routed is set, the text goes to the standard
    // streams.
    if (m.routed && m.display != nullptr) {
        m.display(code, box, text);
        return;
    }
    WriteStream(code == kMsgError ? stderr : stdout, text);
}

}  // namespace

MessageState& Messages() {
    static MessageState state;
    return state;
}

int KxMsgAppend(const char* text) {
    // Null counts as success with nothing added; 0 is kept for running out of memory.
    if (text == nullptr) return 1;
    try {
        Messages().pieces.emplace_back(text);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void KxMsgBlankLines(int n) {
    if (n < 1) return;
    try {
        Messages().pieces.emplace_back(static_cast<std::size_t>(n), '\n');
    } catch (const std::bad_alloc&) {}
}

void KxMsgColumns(std::span<const std::string> texts) {
    std::size_t w = 0;
    for (const auto& t : texts) w = std::max(w, t.size());
    // No texts, or only empty ones, add nothing.
    if (w == 0) return;
    // Each column takes the widest text plus 3, out of 71: with w = 10 that is 71 / 13 = 5
    // columns, a line of 5 + 50 + 12 = 67 characters. A width above 68 gives 0, which is raised to
    // 1, as inRow would otherwise not meet columns and no row would end.
    int columns = static_cast<int>((79 - 3 - 5) / (w + 3));
    if (columns < 1) columns = 1;
    try {
        std::string out;
        int inRow = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (inRow == 0)
                out += "     ";
            else
                out += "   ";
            std::string field = texts[i];
            field.resize(std::max(field.size(), w), ' ');
            out += field;
            if (++inRow == columns) {
                out += '\n';
                inRow = 0;
            }
        }
        if (inRow != 0) out += "   \n";
        // The table goes in as one piece at the end, so a lack of memory on the way leaves the
        // pending message as it was.
        Messages().pieces.push_back(std::move(out));
    } catch (const std::bad_alloc&) {}
}

void KxMsgListLines(std::span<const std::string> texts) {
    for (const auto& t : texts) KxMsgAppend("     " + t + "\n");
}

void KxMsgClear() { Messages().pieces.clear(); }

std::string KxMsgPendingText() {
    std::string all;
    for (const auto& p : Messages().pieces) all += p;
    return all;
}

namespace {

int Show(int code, const MsgBox& box, bool logged) {
    auto& m = Messages();
    std::string text;
    try {
        text = KxMsgPendingText();
    } catch (const std::bad_alloc&) {
        // With no memory to join the pieces, the message is dropped and the result is 1, as if
        // nothing had been pending.
        text.clear();
    }
    // Cleared before the display and the hook are called, so that text they append starts a new
    // message and is not wiped.
    m.pieces.clear();
    if (text.empty()) return 1;
    Display(code, box, text);
    if (logged) support::MSGLOG(text);
    // The default count of -1 keeps the hook out; 0 already lets it in.
    if (m.journalCount >= 0 && m.hook != nullptr) m.hook(m.journalCount, text);
    return 0;
}

}  // namespace

int KxMsgShow(int code, const MsgBox& box) { return Show(code, box, true); }

int KxMsgShowBeforeLog(int code, const MsgBox& box) { return Show(code, box, false); }

void KxMsgShowCode(int code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
            KxMsgShow(100 + code, MsgBox::None());
            break;
        case 100:
        case 101:
        case 102:
        case 110:
            KxMsgShow(code, Messages().box);
            break;
        default:
            break;
    }
}

void KxMsgSetBox(const MsgBox& box) { Messages().box = box; }

void KxMsgSetHook(MessageHook hook) { Messages().hook = hook; }

void KxMsgStart(std::string_view programName, const MsgBox& owner) {
    auto& m = Messages();
    m.programName = std::string(programName);
    // Without a graphical front end there is no message window to make for a window owner;
    // the messages keep going through the display layer.
    if (owner.kind == MsgBox::Kind::Unowned) m.routed = true;
}

int AIMSGS(int code, int jnlCount, std::string_view text) {
    auto& m = Messages();
    if (code == -1) {
        KxMsgAppend(std::string(support::TrimWhiteSpaceRight(text)) + "\n");
        return m.journalCount;
    }
    if (code < -1) return m.journalCount;
    int previous = m.journalCount;
    // Show reads the count from the state, so it has to be in place before KxMsgShowCode. If the
    // count was -1 and the call gives 2, the hook gets 2, and -1 is put back and returned. The
    // text is not used on this path.
    m.journalCount = jnlCount;
    KxMsgShowCode(code);
    m.journalCount = previous;
    return previous;
}

void AIMSGL(int code, std::string_view text) {
    if (code == 0)
        KxMsgAppend(std::string(support::TrimWhiteSpaceRight(text)) + "\n");
    else if (code > 0)
        KxMsgShow(kMsgInformation, MsgBox::None());
}

void AIMSGB(int code, std::string_view text) {
    const char* caption = "";
    switch (code) {
        case 100:
            caption = "Information";
            break;
        case 101:
            caption = "Warning";
            break;
        case 102:
            caption = "Error";
            break;  // the beep has no counterpart on this platform
        case 110:
            caption = "Help";
            break;
        default:
            break;
    }
    // The front end's box gets a carriage return and line feed; the stream version below is built
    // with a line feed alone.
    std::string body = std::string(support::TrimWhiteSpaceRight(text)) + "\r\n";
    auto& m = Messages();
    // Neither way goes through Show, so this text reaches neither the log nor the hook.
    if (m.boxDisplay != nullptr) {
        m.boxDisplay(caption, code, body);
        return;
    }
    std::string out;
    // A code without a caption prints the text alone.
    if (*caption != '\0') out = std::string(caption) + "\n";
    out += std::string(support::TrimWhiteSpaceRight(text)) + "\n";
    WriteStream(stderr, out);
}

}  // namespace kalbro::ui
