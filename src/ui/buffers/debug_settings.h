// The three settings of the Debug menu, kept as plain state (0 after start). The menu routines
// that change them belong to the Debug menu; the exchange buffer and the binding read them.
#pragma once

namespace kalbro::ui {

struct DebugSettings {
    int callbackTraceLevel = 0;  // 0 "Off", 1 "Error", 2 "All"
    int xsPrintSwitch = 0;       // print switch of the application binding
    int bufferDumpSwitch = 0;    // 0 "Off", 1 "From KovaXi", 2 "To KovaXi", 3 "All"
};

inline DebugSettings& Debug() {
    static DebugSettings settings;
    return settings;
}

// The print switch of the application binding.
inline int KxDebugLevel() { return Debug().xsPrintSwitch; }

}  // namespace kalbro::ui
