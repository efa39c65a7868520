#pragma once

// The layer's own values as the toolkit takes them: colours, rectangles and
// text alignment. For the layer's sources only; the code above speaks in
// the layer's types.

#include "Types.h"

#include <QColor>
#include <QRect>
#include <Qt>

inline QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

// A TRect's right and bottom lie outside it, so its width and height are
// the toolkit's, and the toolkit's own right and bottom are one less.
inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

inline QRectF ToQRectF(const TRect& rect) {
    return QRectF(rect.Left, rect.Top, rect.Width(), rect.Height());
}

inline Qt::Alignment ToQtAlignment(TAlignment alignment, TTextLayout layout) {
    const Qt::Alignment horizontal = alignment == taCenter         ? Qt::AlignHCenter
                                     : alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    const Qt::Alignment vertical = layout == tlCenter   ? Qt::AlignVCenter
                                   : layout == tlBottom ? Qt::AlignBottom
                                                        : Qt::AlignTop;
    return horizontal | vertical;
}
