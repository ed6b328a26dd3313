// The two text formats in which a data buffer is written out: the exchange format and the
// listing format.
#include <array>
#include <cstdio>
#include <string>

#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/messages/message_status.h"
#include "ui/buffers/data_buffer.h"

namespace kalbro::ui {

namespace {

// Enclosed in double quotes with inner quotes doubled.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

std::string KeyText(const std::string& key) { return key.find(' ') != std::string::npos ? Quoted(key) : key; }

std::string ScalarText(const BfText& text) {
    if (!text) return "\"\"";
    if (text->empty()) return "\" \"";
    if (text->find(' ') != std::string::npos || text->find('"') != std::string::npos) return Quoted(*text);
    return *text;
}

std::string Number(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string IntText(std::int32_t value) { return std::to_string(value); }

void Emit(std::FILE* f, const std::string& line) {
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
}

void WriteExchange(std::FILE* f, const BfBuffer& b, const std::string* path) {
    auto& s = DataBuffers();
    std::string date = s.fixedDate;
    std::string time = s.fixedTime;
    if (date.empty()) {
        std::array<char, 11> d{};
        support::UTDATE(d);
        date = support::TrimBlankRight(std::string_view(d.data(), d.size()));
    }
    if (time.empty()) {
        std::array<char, 8> t{};
        support::UTTIME(t);
        time = support::TrimBlankRight(std::string_view(t.data(), t.size()));
    }
    Emit(f, "% Format:  TYP key value            for INT DBL REA TXT");
    Emit(f, "%     or:  TYP key nval");
    Emit(f, "%          one value per line       for IVC DVC RVC TVC");
    Emit(f, "%     or:  % Comment text, not allowed within xVC data");
    Emit(f, "%");
    std::string written = "% Written " + date + " " + time;
    if (path != nullptr) written += " to: " + *path;
    Emit(f, written);
    Emit(f, "%");
    for (const BfEntry& e : b.entries) {
        char head[8];
        std::snprintf(head, sizeof head, "%4s", BfTypeText(e.type).value_or("").c_str());
        std::string line = std::string(head) + " " + KeyText(e.key);
        const std::string indent = "     ";
        switch (e.type) {
            case kBfInt:
                Emit(f, line + " " + IntText(e.intValue));
                break;
            case kBfRea:
                Emit(f, line + " " + Number("%.10g", e.reaValue));
                break;
            case kBfDbl:
                Emit(f, line + " " + Number("%.15g", e.dblValue));
                break;
            case kBfTxt:
                Emit(f, line + " " + ScalarText(e.text));
                break;
            default: {
                char count[16];
                std::snprintf(count, sizeof count, "%6d", e.count);
                Emit(f, line + count);
                for (int i = 0; i < e.count; ++i) {
                    std::size_t k = static_cast<std::size_t>(i);
                    if (e.type == kBfIvc && k < e.ints.size()) Emit(f, indent + IntText(e.ints[k]));
                    if (e.type == kBfRvc && k < e.reals.size()) Emit(f, indent + Number("%.10g", e.reals[k]));
                    if (e.type == kBfDvc && k < e.doubles.size()) Emit(f, indent + Number("%.15g", e.doubles[k]));
                    if (e.type == kBfTvc && k < e.texts.size())
                        Emit(f, indent + (e.texts[k] ? Quoted(*e.texts[k]) : std::string("\"\"")));
                }
            }
        }
    }
    Emit(f, "% End of data");
}

void WriteListing(std::FILE* f, const BfBuffer& b) {
    const std::string indent = "      ";
    for (const BfEntry& e : b.entries) {
        Emit(f, "  " + e.key + " :");
        switch (e.type) {
            case kBfInt:
                Emit(f, indent + IntText(e.intValue));
                break;
            case kBfRea:
                Emit(f, indent + Number("%.10g", e.reaValue));
                break;
            case kBfDbl:
                Emit(f, indent + Number("%.15g", e.dblValue));
                break;
            case kBfTxt:
                if (e.text) Emit(f, indent + *e.text);
                break;
            case kBfIvc:
                for (auto v : e.ints) Emit(f, indent + IntText(v));
                break;
            case kBfRvc:
                for (auto v : e.reals) Emit(f, indent + Number("%.10g", v));
                break;
            case kBfDvc:
                for (auto v : e.doubles) Emit(f, indent + Number("%.15g", v));
                break;
            case kBfTvc:
                for (const auto& t : e.texts)
                    if (t) Emit(f, indent + *t);
                break;
            default:
                break;
        }
    }
}

int OutputFailure(const char* routine, const std::string& path, const char* what) {
    std::string line = "Cannot open " + path + " for write access.";
    support::CuMsgPut(line.c_str());
    support::CuMsgPut(what);
    support::CuStatusReport("DATABUF", routine, kBfNoWrite, 2);
    return kBfNoWrite;
}

}  // namespace

int BfBufWrite(const std::string* path) {
    BfBuffer* b = DataBuffers().current;
    if (b == nullptr) {
        support::CuMsgPut("Cannot write buffer contents. No current buffer.");
        support::CuStatusReport("DATABUF", "BfBufWrite", kBfNoWrite, 2);
        return kBfNoWrite;
    }
    if (path == nullptr) {
        std::fflush(stdout);
        WriteExchange(stdout, *b, nullptr);
        std::fflush(stdout);
        return kBfOk;
    }
    std::FILE* f = std::fopen(path->c_str(), "w");
    if (f == nullptr) return OutputFailure("BfBufWrite", *path, "Cannot write buffer contents.");
    WriteExchange(f, *b, path);
    std::fclose(f);
    return kBfOk;
}

int BfBufDump(const std::string* path, int append) {
    BfBuffer* b = DataBuffers().current;
    if (b == nullptr) {
        support::CuMsgPut("Cannot dump buffer contents. No current buffer.");
        support::CuStatusReport("DATABUF", "BfBufDump", kBfNoWrite, 2);
        return kBfNoWrite;
    }
    if (path == nullptr) {
        std::fflush(stdout);
        WriteListing(stdout, *b);
        std::fflush(stdout);
        return kBfOk;
    }
    std::FILE* f = std::fopen(path->c_str(), append != 0 ? "a" : "w");
    if (f == nullptr) return OutputFailure("BfBufDump", *path, "Cannot dump buffer contents.");
    WriteListing(f, *b);
    std::fclose(f);
    return kBfOk;
}

}  // namespace kalbro::ui
