#pragma once

// The highlight rings as the main form's stored layout places them, read by
// the program's own layout reader. The layout is the one place the rings'
// rectangles are written; tests that need them take them from here.

#include "common/StoredForm.h"

#include <vector>

struct StoredHighlight {
    String name;
    TRect bounds; // in the board image's coordinates, as stored
    String title;
    String radioPanel; // the name of the panel its popup takes over
};

// In the order of the board's child list. The form is read but never
// scaled to a screen, so this works in a program without a display.
inline std::vector<StoredHighlight> StoredHighlights() {
    const std::unique_ptr<TMainForm> stored = StoredMainForm();
    std::vector<StoredHighlight> highlights;
    TBoardImage* board = stored->BoardImage1;
    for (int i = 0; board && i < board->ControlCount(); ++i)
        if (auto* h = qobject_cast<TBoardHighlight*>(board->Controls(i)))
            highlights.push_back({h->Name(), h->BoundsRect(), h->Title(),
                                  h->RadioPanel() ? h->RadioPanel()->Name() : String()});
    return highlights;
}
