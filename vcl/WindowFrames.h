#pragma once

// The frames that the window manager puts around top-level windows. Forms
// keep their outer bounds, frame included, before and after they are shown,
// so the layer must know a frame before the window has one.

#include <QMargins>
#include <QRect>
#include <Qt>

class QWidget;

// The frame around a shown window as the window manager reports it now;
// none where it does not say how wide its frames are.
QMargins CurrentFrameMargins(const QWidget* window);
// The shown window with that frame around it, in screen coordinates.
QRect OuterGeometry(const QWidget* window);

// The frame that a window of this kind gets, restored (not maximised). It is
// asked of the window manager once per kind (a probe window that is never
// shown) and corrected by every restored window that is shown. Without a
// window manager, or on a platform without frames, it is empty.
QMargins ExpectedFrameMargins(Qt::WindowFlags flags);

// With false, ExpectedFrameMargins does not wait for the window manager's
// answer: a kind asked about for the first time has no frame until the
// answer is waited for, which true does for every open question. A form's
// layout is read in between, so the window manager answers meanwhile (see
// TApplication::LoadForm).
void WaitForFrameAnswers(bool wait);

// Tells the estimate what a shown, restored window of its kind really got.
void LearnFrameMargins(const QWidget* window);

// Returns once the display server has carried out every request sent so
// far: a frame flushed to the screen is then on it. Does nothing where the
// platform has no such server to ask.
void WaitForDisplayServer();
