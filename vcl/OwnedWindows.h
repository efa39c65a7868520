#pragma once

// The program's windows other than the main one belong to it, as owned
// windows do on the platform the forms follow: the taskbar and the pager
// list the main window alone, and while it is minimised the others are put
// away with it and come back with it, in their places and stacking.
//
// They are not transients of the main window for the window manager: a
// transient of the utility type is minimised with its owner by some window
// managers and kept in its owner's layer by others (see Forms.cpp), so the
// layer does the owner's part itself.

class TCustomForm;

// The main window was minimised: every other window on the screen goes
// away with it, its form still open.
void PutAwayOwnedWindows(const TCustomForm* main);
// The main window is back: the windows put away come back, bottom to top
// as they were stacked, without taking the keyboard from it.
void BringBackOwnedWindows();
// Whether the windows are put away now.
bool OwnedWindowsPutAway();
// A form shown while the main window is minimised waits for it, as one put
// away does.
void WaitForTheMainWindow(TCustomForm* form);
