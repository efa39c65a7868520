#pragma once

// A PDF file written page by page, for printouts that the user saves
// instead of sending to a printer. Coordinates are points (1/72 inch) from
// the top left corner of an A4 page.

#include "vcl/graphics/Graphics.h"

#include <memory>

// What a picture on the page is, which decides how its pixels are stored.
enum class TPdfPicture { Drawing, Photograph };

class TPdfDocument {
public:
    TPdfDocument();
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // Starts the file and its first page. The document is written to a
    // hidden file beside the name and only takes the name once EndDoc has
    // written, flushed and closed all of it; false, with the reason in
    // LastError, when that file cannot be made.
    bool BeginDoc(const String& fileName);
    // What a viewer shows as the document's title; set before BeginDoc.
    String Title;
    // Finishes the file; false, with the reason in LastError, when any
    // part of it could not be written (a full disk included), and then
    // nothing is left of it and a file already under the name stays.
    bool EndDoc();
    // Drops what was written; a file already there stays as it was.
    void Abort();
    String LastError() const { return FLastError; }

    void NewPage();
    int PageWidth() const;
    int PageHeight() const;

    // The font of the text calls; its size is taken in points.
    TFont Font;

    // Text inside a rectangle, wrapped at word breaks.
    void TextRect(const TRect& rect, const String& text, TAlignment alignment = taLeftJustify);
    // The height that TextRect needs for the text at this width.
    int TextHeight(int width, const String& text) const;
    void FillRect(const TRect& rect, TColor color);
    void FillEllipse(const TRect& rect, TColor color);
    void FrameRect(const TRect& rect, TColor color);
    // The bitmap over the rectangle at its own device pixels: a bitmap drawn
    // at a scale of 4 brings four times the pixels each way, which a viewer
    // shows sharp when zoomed in. A drawing is stored without loss, so its
    // edges stay exactly as drawn; a photograph is stored as a JPEG, which
    // keeps the file small. The aspect ratio is the caller's to keep.
    void Draw(const TRect& rect, const TBitmap* bitmap, TPdfPicture kind);

private:
    struct TState;
    std::unique_ptr<TState> FState;
    String FLastError;
};
