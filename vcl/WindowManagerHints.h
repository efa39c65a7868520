#pragma once

// What the program tells the window manager about its windows, and reads
// back from the X server, beyond what the toolkit does. Nothing happens on
// a platform without an X server.

#include <QList>

class QWidget;

// Asks the taskbar and the pager to leave a window out. Called before the
// window is mapped: a window manager reads the hints when it maps the
// window, and forgets them when it is withdrawn.
void LeaveOutOfTaskbar(QWidget* window);

// The place of each window in the X server's stacking order, bottom first;
// -1 for a window that the server does not show.
QList<int> StackingPlaces(const QList<QWidget*>& windows);
