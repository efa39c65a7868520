#pragma once

// The clipboard, for plain text.

#include "Types.h"

class TClipboard {
public:
    String AsText() const;
    void SetAsText(const String& text);
};

// The one clipboard of the desktop.
TClipboard* Clipboard();
