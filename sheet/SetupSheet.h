#pragma once

// TSetupSheet: a record of how the card's jumpers are set now, saved as a
// PDF file or printed, laid out for the paper chosen.

#include "vcl/core/Strings.h"
#include "vcl/graphics/Graphics.h"

#include <memory>
#include <vector>

class TBoardImage;
class TPdfDocument;
class TPrinter;
class TRadioPanel;
struct TPaper;

// What the sheet says of one group of the Settings menu.
struct TSheetGroup {
    String Title;  // without its ampersands
    String Choice; // the row its list shows, empty when it shows none
    String Memo;
    // The panel's jumpers and labels as the popup draws them now, drawn at
    // print resolution (its Scale device pixels a layout pixel).
    std::shared_ptr<TBitmap> Jumpers;
    // Where the group's rings sit on the board image.
    TList<TRect> Rings;
};

// One line of the installed-card list and what the sheet says under it (the
// card's lines as read in this run, or nothing): the two stay together, in
// one column of one page.
struct TSheetCard {
    String Line;
    String Note;
};

// An installer sets the jumpers with the card on the bench and closes the
// machine; weeks later the sheet is what says how the card was set.
class TSetupSheet {
public:
    explicit TSetupSheet(TBoardImage* board) : FBoard(board) {}

    String Title;                  // the card's name, "Tavlen Series Settings"
    std::vector<TSheetCard> Cards; // the lines of the installed-card list
    TDateTime When;

    // Writes the sheet on the paper; false, with the reason in Error, when
    // the file cannot be written or the paper is too small for the sheet,
    // and then nothing of it is left behind.
    bool SaveToFile(const String& fileName, const TPaper& paper);
    // Prints the sheet on the printer's paper, as its dialog left it;
    // false, with the reason in Error, when the paper is too small or the
    // printer did not take the job.
    bool Print(TPrinter& printer);
    String Error() const { return FError; }

    // The groups of the Settings menu in menu order, as they stand now.
    std::vector<TSheetGroup> Groups() const;
    // The board image with its rings as the window shows them, drawn as a
    // screen of scale 2 shows it: from the 2x photograph, rings blended at
    // its pixels.
    std::unique_ptr<TBitmap> Photograph() const;

private:
    void Write(TPdfDocument& pdf) const;

    TBoardImage* FBoard;
    String FError;
};

// The part of a radio panel that holds its drawn jumpers and labels, as
// the panel paints it, drawn at `scale` device pixels a layout pixel.
std::unique_ptr<TBitmap> JumperDrawing(TRadioPanel* panel, double scale);
