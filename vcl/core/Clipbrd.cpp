#include "Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

String TClipboard::AsText() const {
    return QGuiApplication::clipboard()->text();
}

// On X11 the text stays available to others only while this program runs,
// as with any program that does not hand it to a clipboard manager.
void TClipboard::SetAsText(const String& text) {
    QGuiApplication::clipboard()->setText(text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
