#pragma once

// A PDF document written page by page: a printout that the user saves, or
// the job that goes to a printer. Coordinates are points (1/72 inch) from
// the top left corner of the page.

#include "vcl/graphics/Graphics.h"

#include <memory>

class QIODevice;

// A sheet of paper as a document is laid out for it, in points: its size,
// and the part of it that the printer puts ink on (all of it for a file).
struct TPaper {
    String Name; // as the print dialog names it: "A4", "Letter"
    int Width = 0;
    int Height = 0;
    TRect Printable;
};

TPaper A4Paper();
TPaper LetterPaper();
// The paper of the user's locale (LC_PAPER, under LC_ALL and over LANG, as
// the C library reads them now): Letter where it says Letter, else A4.
TPaper LocalePaper();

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
    // Starts a document written to the device, which the caller keeps open
    // and owns; for a job that goes to a printer.
    bool BeginDoc(QIODevice* device);
    // What a viewer shows as the document's title; set before BeginDoc.
    String Title;
    // The paper the pages are laid out for; set before BeginDoc.
    TPaper Paper = A4Paper();
    // The pages kept, counted from 1 (0 for no bound): the drawing of the
    // others is dropped, so one layout serves every page range asked for.
    int FromPage = 0;
    int ToPage = 0;
    // Finishes the file; false, with the reason in LastError, when any
    // part of it could not be written (a full disk included), and then
    // nothing is left of it and a file already under the name stays.
    bool EndDoc();
    // Drops what was written; a file already there stays as it was.
    void Abort();
    String LastError() const { return FLastError; }

    void NewPage();
    int PageWidth() const { return Paper.Width; }
    int PageHeight() const { return Paper.Height; }
    // The part of the page the printer reaches.
    TRect PrintableRect() const { return Paper.Printable; }
    // How many pages went into the document so far.
    int PagesKept() const;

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
    bool Begin(std::unique_ptr<TState> state, QIODevice* device);
    // Whether the page being drawn is one of those kept.
    bool Shown() const;

    std::unique_ptr<TState> FState;
    String FLastError;
};
