#include "SetupSheet.h"

#include "SetupCtrls/board/BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "card/CardList.h"
#include "vcl/Printer.h"
#include "vcl/core/Translate.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// The page's measures, in points. The margin is wider than any printer's
// own, and a printer that needs more gets it.
constexpr int Margin = 40;
// The paper the sheet is laid out for: A4 or Letter, or any paper at least
// as wide as A4 and as tall as Letter, upright.
constexpr int LeastPaperWidth = 595;
constexpr int LeastPaperHeight = 792;
constexpr int Gap = 14;
constexpr int TagSize = 13;
// The card list's columns: a card's line is about 130 points long at the
// list's size, so three columns fit across the page.
constexpr int CardPoints = 9;
constexpr int MaxCardColumns = 3;
constexpr int CardsPerColumn = 4; // below this many, one column
constexpr int ColumnGap = 18;
// Page one keeps room for six rows of the card list (18 cards in three
// columns) beside the header, the photograph and every setting: what A4
// holds with the photograph across its width. A shorter page, such as
// Letter, keeps the same room by drawing the photograph smaller, down to
// half the page's width; below that the sheet goes on to a second page.
constexpr int FirstPageCardRows = 6;
// A card's note (its lines as read in this run), under it, smaller, with
// a little room after it.
constexpr int NotePoints = 7;
constexpr int NoteGap = 3;
// The running title of a continuation page and the page number at the
// foot of every page, when there is more than one.
constexpr int RunningTitleHeight = 22;
constexpr int FooterHeight = 16;
// Points per pixel of a jumper drawing: big enough to read the labels.
constexpr int JumperScale = 2;
// The drawings are drawn for print, at a whole number of device pixels a
// layout pixel that gives at least 300 dots per inch where they are placed
// (9), so their rounded outlines, pins and letters stay smooth when the
// sheet is zoomed in, and every layout edge still falls between two device
// pixels.
constexpr int PrintDotsPerInch = 300;
constexpr int PointsPerInch = 72;
constexpr int DrawingScale = (PrintDotsPerInch * JumperScale + PointsPerInch - 1) / PointsPerInch;
// The panel is painted whole before its jumpers are cut out, so a layout
// that makes a panel very large would ask for a very large picture; the
// scale steps down to keep it below this many device pixels (down to 1,
// the screen's own).
constexpr int64_t MaxDrawingPixels = 16 * 1024 * 1024;
// The photograph comes at the density of a high-resolution screen, from
// the photograph drawn for it, with its rings blended at that density.
constexpr int PhotographScale = 2;
constexpr int DrawingMargin = 4;
constexpr TColor Ink = 0x202020;
constexpr TColor Muted = 0x606060;
constexpr TColor Rule = 0xB0B0B0;
constexpr TColor TagColor = 0x8A4A1E; // a dark blue that reads on the photograph

// Line breaks as the page's text takes them.
String WithLfLineEnds(String text) {
    return text.replace("\r\n", "\n");
}

// Where the next block goes; a block that does not fit starts a new page.
// The sheet is laid out without drawing first, to count its pages, then
// drawn. A sheet of more than one page numbers each, "Page N of M", below
// its content; a sheet of one page keeps that room for its content.
class TSheetWriter {
public:
    // `pages` is the count to number the pages with, 0 to count them
    // without drawing; `footed` keeps room for the numbers.
    TSheetWriter(TPdfDocument& pdf, const TSetupSheet& sheet, bool footed, int pages)
        : TSheetWriter(pdf, sheet, footed, pages, ContentArea(pdf.Paper)) {}
    // Laid out in `area` rather than the paper's: a page as tall as need
    // be measures what a sheet takes.
    TSheetWriter(TPdfDocument& pdf, const TSetupSheet& sheet, bool footed, int pages,
                 const TRect& area)
        : Pdf(pdf), Sheet(sheet), Footed(footed), Pages(pages), Drawing(pages > 0), Area(area),
          Y(Area.Top) {}

    // The part of the page the sheet is drawn in: within the margin, and
    // within what the printer reaches.
    static TRect ContentArea(const TPaper& paper) {
        const TRect printable = paper.Printable;
        return Rect(std::max(Margin, printable.Left), std::max(Margin, printable.Top),
                    std::min(paper.Width - Margin, printable.Right),
                    std::min(paper.Height - Margin, printable.Bottom));
    }
    int Left() const { return Area.Left; }
    int Right() const { return Area.Right; }
    int Width() const { return Area.Width(); }
    // Where the page's content ends: above its number, if it has one.
    int Bottom() const { return Area.Bottom - (Footed ? FooterHeight : 0); }
    int Page() const { return FPage; }
    // The foot of the lowest block placed on the page, not counting the
    // room left after it.
    int Lowest() const { return FLowest; }

    void Reserve(int height) {
        if (Y + height > Bottom() && Y > ContentTop())
            NewPage();
        FLowest = std::max(FLowest, Y + height);
    }
    void NewPage() {
        Footer();
        if (Drawing)
            Pdf.NewPage();
        ++FPage;
        Y = FLowest = Area.Top;
        RunningTitle();
    }
    // The last page's number; call once, after the last block.
    void Finish() { Footer(); }

    // One run of wrapped text across the page; the cursor goes below it.
    void Text(const String& text, int points, bool bold, TColor color, int after = 4) {
        SetFont(points, bold, color);
        const int h = Pdf.TextHeight(Width(), text);
        Reserve(h);
        TextRect(Rect(Left(), Y, Right(), Y + h), text);
        Y += h + after;
    }
    void SetFont(int points, bool bold, TColor color) {
        Pdf.Font.SetName("DejaVu Sans");
        Pdf.Font.SetSize(points);
        Pdf.Font.SetStyle(bold ? TFontStyles(fsBold) : TFontStyles());
        Pdf.Font.SetColor(color);
    }
    // The group's number in a round tag, as on the photograph.
    void Tag(int centreX, int centreY, int number) {
        const TRect r = Rect(centreX - TagSize / 2, centreY - TagSize / 2,
                             centreX - TagSize / 2 + TagSize, centreY - TagSize / 2 + TagSize);
        if (Drawing)
            Pdf.FillEllipse(r, TagColor);
        SetFont(7, true, clWhite);
        TextRect(Rect(r.Left, r.Top + 2, r.Right, r.Bottom), IntToStr(number), taCenter);
    }

    // The drawing calls, which the counting pass leaves out.
    void TextRect(const TRect& r, const String& text, TAlignment alignment = taLeftJustify) {
        if (Drawing)
            Pdf.TextRect(r, text, alignment);
    }
    void FillRect(const TRect& r, TColor color) {
        if (Drawing)
            Pdf.FillRect(r, color);
    }
    void FrameRect(const TRect& r, TColor color) {
        if (Drawing)
            Pdf.FrameRect(r, color);
    }
    void Draw(const TRect& r, const TBitmap* bitmap, TPdfPicture kind) {
        if (Drawing)
            Pdf.Draw(r, bitmap, kind);
    }

    TPdfDocument& Pdf;
    const TSetupSheet& Sheet;
    const bool Footed;
    const int Pages;
    const bool Drawing;
    const TRect Area;
    int Y;

private:
    int ContentTop() const { return FPage == 1 ? Area.Top : Area.Top + RunningTitleHeight; }
    // A continuation page says whose sheet it is, above a rule.
    void RunningTitle() {
        SetFont(9, true, Muted);
        TextRect(Rect(Left(), Y, Right(), Y + 14),
                 String(Tr("SetupSheet", "%1, saved %2 (continued)"))
                     .arg(Sheet.Title, DateTimeToStr(Sheet.When)));
        FillRect(Rect(Left(), Y + 14, Right(), Y + 15), Rule);
        Y += RunningTitleHeight;
    }
    void Footer() {
        if (!Footed)
            return;
        SetFont(8, false, Muted);
        const int top = Area.Bottom - FooterHeight + 6;
        TextRect(Rect(Left(), top, Right(), top + FooterHeight - 6),
                 String(Tr("SetupSheet", "Page %1 of %2")).arg(IntToStr(FPage), IntToStr(Pages)),
                 taRightJustify);
    }

    int FPage = 1;
    int FLowest = Area.Top;
};

int CardColumns(int lines) {
    return std::clamp((lines + CardsPerColumn - 1) / CardsPerColumn, 1, MaxCardColumns);
}

// The installed-card list, one line a card as the reports give it, each
// with its note under it in smaller type, in columns when there are many:
// filled top to bottom, left to right, as evenly as they go. A card and its
// note are never parted by a column or a page. A list longer than the page
// goes on on the next.
void WriteCards(TSheetWriter& out, const std::vector<TSheetCard>& cards) {
    out.Text(Tr("SetupSheet", "Installed cards"), 12, true, Ink);
    std::vector<TSheetCard> items;
    for (const TSheetCard& card : cards)
        items.push_back({CardOnOneLine(card.Line), card.Note});
    const int columns = CardColumns(int(items.size()));
    const int width = (out.Width() - (columns - 1) * ColumnGap) / columns;
    auto lineHeight = [&](const TSheetCard& item) {
        out.SetFont(CardPoints, false, Ink);
        return out.Pdf.TextHeight(width, item.Line);
    };
    auto noteHeight = [&](const TSheetCard& item) {
        if (item.Note.isEmpty())
            return 0;
        out.SetFont(NotePoints, false, Muted);
        return out.Pdf.TextHeight(width, item.Note) + NoteGap;
    };
    std::size_t next = 0;
    while (next < items.size()) {
        out.Reserve(lineHeight(items[next]) + noteHeight(items[next]));
        const int top = out.Y;
        const std::size_t left = items.size() - next;
        const std::size_t perColumn = (left + columns - 1) / columns;
        int bottom = top;
        for (int c = 0; c < columns && next < items.size(); ++c) {
            const int x = out.Left() + c * (width + ColumnGap);
            int y = top;
            for (std::size_t k = 0; k < perColumn && next < items.size(); ++k) {
                const TSheetCard& item = items[next];
                const int lh = lineHeight(item), nh = noteHeight(item);
                // A card that would pass the page's foot goes to the next
                // column, or the next page, with its note; one taller than
                // a whole page is cut at its foot rather than never placed.
                if (y + lh + nh > out.Bottom() && y > top)
                    break;
                out.SetFont(CardPoints, false, Ink);
                out.TextRect(Rect(x, y, x + width, std::min(y + lh, out.Bottom())), item.Line);
                y += lh;
                if (nh > 0) {
                    out.SetFont(NotePoints, false, Muted);
                    out.TextRect(Rect(x, y, x + width, std::min(y + nh - NoteGap, out.Bottom())),
                                 item.Note);
                    y += nh;
                }
                ++next;
            }
            bottom = std::max(bottom, y);
        }
        out.Y = bottom;
        if (next < items.size())
            out.NewPage();
    }
    out.Y += Gap;
}

void WriteHeader(TSheetWriter& out, const TSetupSheet& sheet) {
    out.Text(sheet.Title, 20, true, Ink, 2);
    out.Text(String(Tr("SetupSheet", "Saved %1")).arg(DateTimeToStr(sheet.When)), 9, false, Muted,
             8);
    out.FillRect(Rect(out.Left(), out.Y, out.Right(), out.Y + 1), Rule);
    out.Y += Gap;
}

// The photograph, `size` points large, in the middle of the page, with
// each ring's group number in a row above it, over the middle of its ring:
// the tags cover nothing printed on the card.
void WritePhoto(TSheetWriter& out, const TBitmap& photo, TPoint size,
                const std::vector<TSheetGroup>& groups) {
    if (photo.Empty())
        return;
    const int width = size.X, height = size.Y;
    out.Reserve(20 + TagSize + 4 + height);
    out.Text(Tr("SetupSheet", "Where the settings are on the card"), 12, true, Ink);
    const int tagsY = out.Y + TagSize / 2;
    const int left = out.Left() + (out.Width() - width) / 2, top = out.Y + TagSize + 4;
    out.Draw(Rect(left, top, left + width, top + height), &photo, TPdfPicture::Photograph);
    out.FrameRect(Rect(left, top, left + width, top + height), Rule);
    for (int g = 0; g < int(groups.size()); ++g) {
        for (const TRect& ring : groups[g].Rings) {
            const int x = left + (ring.Left + ring.Width() / 2) * width / photo.Width();
            out.Tag(x, tagsY, g + 1);
        }
    }
    out.Y = top + height + Gap + 4;
}

// The jumper drawing on the left; the choice and the memo beside it.
void WriteGroup(TSheetWriter& out, const TSheetGroup& group, int number) {
    const TBitmap* drawing = group.Jumpers.get();
    const int drawW = drawing ? drawing->Width() * JumperScale : 0;
    const int drawH = drawing ? drawing->Height() * JumperScale : 0;
    const int textLeft = out.Left() + drawW + (drawW ? Gap : 0);
    const int textW = out.Right() - textLeft;
    const String choice =
        group.Choice.isEmpty() ? String(Tr("SetupSheet", "none chosen in the list")) : group.Choice;
    out.SetFont(10, false, Ink);
    const int memoH = out.Pdf.TextHeight(textW, group.Memo);
    out.Reserve(22 + std::max(drawH, 20 + memoH));

    out.Tag(out.Left() + TagSize / 2, out.Y + 8, number);
    out.SetFont(14, true, Ink);
    out.TextRect(Rect(out.Left() + TagSize + 6, out.Y, out.Right(), out.Y + 20), group.Title);
    const int top = out.Y + 22;
    if (drawing) {
        out.Draw(Rect(out.Left(), top, out.Left() + drawW, top + drawH), drawing,
                 TPdfPicture::Drawing);
        out.FrameRect(Rect(out.Left(), top, out.Left() + drawW, top + drawH), Rule);
    }
    out.SetFont(11, true, Ink);
    out.TextRect(Rect(textLeft, top, textLeft + textW, top + 18),
                 String(Tr("SetupSheet", "Setting: %1")).arg(choice));
    out.SetFont(10, false, Ink);
    out.TextRect(Rect(textLeft, top + 20, textLeft + textW, top + 20 + memoH), group.Memo);
    out.Y = top + std::max(drawH, 20 + memoH) + Gap + 4;
}

int DrawingScaleFor(const TRadioPanel* panel) {
    const int64_t area =
        int64_t(std::max(1, panel->ClientWidth())) * std::max(1, panel->ClientHeight());
    int scale = DrawingScale;
    while (scale > 1 && area * scale * scale > MaxDrawingPixels)
        --scale;
    return scale;
}

TSheetGroup Describe(const TBoardSetting& setting) {
    TSheetGroup group;
    group.Title = setting.Title;
    group.Choice = setting.Choice;
    group.Rings = setting.Rings;
    if (TRadioPanel* panel = setting.Panel) {
        group.Memo = WithLfLineEnds(panel->Lines()->Text());
        group.Jumpers = JumperDrawing(panel, DrawingScaleFor(panel));
    }
    return group;
}

} // namespace

std::unique_ptr<TBitmap> JumperDrawing(TRadioPanel* panel, double scale) {
    auto whole = std::make_unique<TBitmap>();
    whole->SetScale(scale);
    panel->PaintTo(whole.get());
    // The list and other windows are not drawn here; the jumpers and their
    // labels are what the panel paints itself.
    TRect area;
    for (int i = 0; i < panel->ControlCount(); ++i) {
        TControl* c = panel->Controls(i);
        if (dynamic_cast<TWinControl*>(c) || !c->Visible())
            continue;
        const TRect r = c->BoundsRect();
        area = area.IsEmpty()
                   ? r
                   : Rect(std::min(area.Left, r.Left), std::min(area.Top, r.Top),
                          std::max(area.Right, r.Right), std::max(area.Bottom, r.Bottom));
    }
    if (area.IsEmpty())
        return nullptr;
    area = Rect(std::max(0, area.Left - DrawingMargin), std::max(0, area.Top - DrawingMargin),
                std::min(whole->Width(), area.Right + DrawingMargin),
                std::min(whole->Height(), area.Bottom + DrawingMargin));
    auto part = std::make_unique<TBitmap>();
    part->SetScale(scale);
    part->SetSize(area.Width(), area.Height());
    BitBlt(part->Canvas()->Handle(), 0, 0, area.Width(), area.Height(), whole->Canvas()->Handle(),
           area.Left, area.Top, SRCCOPY);
    return part;
}

std::unique_ptr<TBitmap> TSetupSheet::Photograph() const {
    auto photo = std::make_unique<TBitmap>();
    photo->SetScale(PhotographScale);
    FBoard->PaintRecordTo(photo.get());
    return photo;
}

std::vector<TSheetGroup> TSetupSheet::Groups() const {
    std::vector<TSheetGroup> groups;
    for (const TBoardSetting& setting : FBoard->Settings())
        groups.push_back(Describe(setting));
    return groups;
}

namespace {

// The photograph's size on the paper: across the content area where that
// leaves page one room for FirstPageCardRows of cards with everything
// else; smaller, in its proportions, where the page is too short for that,
// but never narrower than half the area. The rest of page one is measured
// by laying the sheet out without a card and with a photograph of no
// height, on a page as tall as need be, so the one rule holds for any
// paper and any printer's reach.
TPoint PhotoSize(TPdfDocument& pdf, const TSetupSheet& sheet, const TBitmap& photo,
                 const std::function<void(TSheetWriter&, TPoint)>& writeWithoutCards) {
    if (photo.Empty())
        return Point(0, 0);
    const TRect area = TSheetWriter::ContentArea(pdf.Paper);
    TRect endless = area;
    endless.Bottom = area.Top + 1000000;
    TSheetWriter rest(pdf, sheet, false, 0, endless);
    writeWithoutCards(rest, Point(area.Width(), 0));
    rest.SetFont(CardPoints, false, Ink);
    const int cardRows = FirstPageCardRows * pdf.TextHeight(area.Width(), "Tavlen");
    const int room = area.Bottom - rest.Lowest() - cardRows;
    const int fullHeight = area.Width() * photo.Height() / photo.Width();
    if (room >= fullHeight)
        return Point(area.Width(), fullHeight);
    const int height = std::max(room, area.Width() / 2 * photo.Height() / photo.Width());
    return Point(height * photo.Width() / photo.Height(), height);
}

// Whether the sheet can be laid out on the paper; the reason when not.
String PaperProblem(const TPaper& paper) {
    if (paper.Width >= LeastPaperWidth && paper.Height >= LeastPaperHeight &&
        !TSheetWriter::ContentArea(paper).IsEmpty())
        return String();
    auto mm = [](int points) { return IntToStr((points * 254 + 360) / 720); };
    return String(Tr("SetupSheet", "the sheet needs paper at least as large as A4 or Letter, "
                                   "upright, and %1 (%2 x %3 mm) is smaller"))
        .arg(paper.Name.isEmpty() ? String(Tr("SetupSheet", "the paper chosen")) : paper.Name,
             mm(paper.Width), mm(paper.Height));
}

} // namespace

// The photograph is painted first: a ring's first paint is what puts its
// group into the Settings menu. The pages are laid out once without
// drawing, to count them, then drawn.
void TSetupSheet::Write(TPdfDocument& pdf) const {
    const std::unique_ptr<TBitmap> photo = Photograph();
    const std::vector<TSheetGroup> groups = Groups();
    // What follows the card list.
    auto writeRest = [&](TSheetWriter& out, TPoint photoSize) {
        WritePhoto(out, *photo, photoSize, groups);
        for (int g = 0; g < int(groups.size()); ++g)
            WriteGroup(out, groups[g], g + 1);
    };
    const TPoint photoSize = PhotoSize(pdf, *this, *photo, [&](TSheetWriter& out, TPoint size) {
        WriteHeader(out, *this);
        WriteCards(out, {});
        writeRest(out, size);
    });
    auto write = [&](bool footed, int pages) {
        TSheetWriter out(pdf, *this, footed, pages);
        WriteHeader(out, *this);
        WriteCards(out, Cards);
        writeRest(out, photoSize);
        out.Finish();
        return out.Page();
    };
    // One page needs no number; more are counted again with room for theirs.
    if (write(false, 0) == 1)
        write(false, 1);
    else
        write(true, write(true, 0));
}

bool TSetupSheet::SaveToFile(const String& fileName, const TPaper& paper) {
    FError = PaperProblem(paper);
    if (!FError.isEmpty())
        return false;
    TPdfDocument pdf;
    pdf.Title = Title;
    pdf.Paper = paper;
    if (!pdf.BeginDoc(fileName)) {
        FError = pdf.LastError();
        return false;
    }
    Write(pdf);
    if (!pdf.EndDoc()) {
        FError = pdf.LastError();
        return false;
    }
    return true;
}

bool TSetupSheet::Print(TPrinter& printer) {
    FError = PaperProblem(printer.Paper());
    if (!FError.isEmpty())
        return false;
    if (!printer.BeginDoc(Title)) {
        FError = printer.LastError();
        return false;
    }
    Write(printer.Document());
    if (!printer.EndDoc()) {
        FError = printer.LastError();
        return false;
    }
    return true;
}
