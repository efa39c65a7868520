#pragma once

// The main form as its stored layout writes it, read by the program's own
// layout reader and never created: its OnCreate has not run and it is
// neither shown nor scaled to a screen, so this works in a program without
// a display. The layout is the one place the form's texts are written;
// tests that need them take them from here instead of copying them.

#include "template/MainForm.h"
#include "vcl/LayoutReader.h"

#include <memory>

inline std::unique_ptr<TMainForm> StoredMainForm() {
    auto stored = std::make_unique<TMainForm>(nullptr);
    ReadFormLayout(stored.get());
    return stored;
}
