#include "CheckForm.h"

#include "SupportWindows.h"

#include "vcl/core/Clipbrd.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <algorithm>

namespace {

// The checklist's text, wider and taller than the other windows' texts.
constexpr int ChecklistWidth = 520;
constexpr int ChecklistHeight = 340;

// Larger fonts need a larger window and button for the same text. The screen
// bounds the window: nine tenths of its width and eight tenths of its height
// leave room for the window's frame and title bar and for the desktop's
// panels, which take more of the height.
void ScaleToFonts(TCustomForm* form, TButton* button) {
    const double f = std::max(1.0, Screen->PixelsPerInch() / 96.0);
    form->SetClientWidth(std::min(Round(form->ClientWidth() * f), Screen->Width() * 9 / 10));
    form->SetClientHeight(std::min(Round(form->ClientHeight() * f), Screen->Height() * 8 / 10));
    const int width = Round(button->Width() * f), height = Round(button->Height() * f);
    button->SetBounds((form->ClientWidth() - width) / 2, button->Top() + button->Height() - height,
                      width, height);
}

// Any text made safe for RTF: RTF's own \ { } escaped, control characters
// (line breaks and tabs included) dropped, since a check's text is one
// paragraph, and everything beyond ASCII as a Unicode escape, so no code
// page is involved.
String RtfText(const String& text) {
    String out;
    for (const auto c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += String("\\") + c;
        else if (u >= 0x20 && u < 0x80)
            out += c;
        else if (u >= 0x80)
            out += "\\u" + String::number(static_cast<int16_t>(u)) + "?";
    }
    return out;
}

// The mark in words behind a symbol, in its colour (colour table entries
// 1 to 4, in mark order), so it reads the same without colour.
String MarkRun(TCheckMark mark) {
    return "{\\b\\cf" + String::number(int(mark) + 1) + " " +
           RtfText(String(1, MarkLook(mark).Symbol)) + " " + RtfText(CheckMarkText(mark)) + "}";
}

// A detail sits one step in from its card, and the advice one step in from
// its check, so that wrapped lines keep their place.
String Paragraph(const TCheckLine& line) {
    constexpr int Step = 360; // a quarter inch, in twips
    const int indent = line.Level * Step;
    String text = "\\pard\\li" + String::number(indent) + " " + MarkRun(line.Mark) + "\\~\\~" +
                  RtfText(line.Statement) + "\\par\n";
    if (!line.Advice.isEmpty())
        text += "\\pard\\li" + String::number(indent + Step) + " {\\cf5 " +
                RtfText(String(Tr("CheckForm", "What to do: %1")).arg(line.Advice)) + "}\\par\n";
    return text;
}

} // namespace

TCheckForm::TCheckForm(TComponent* AOwner)
    : TForm(AOwner), FCopiedTimer(AllocateHWnd([this](TMessage& m) { CopiedTimerProc(m); })) {}

TCheckForm::~TCheckForm() {
    KillTimer(FCopiedTimer, CopiedTimerId);
    DeallocateHWnd(FCopiedTimer);
}

TCheckForm* TCheckForm::Build(TComponent* owner, const TNotifyEvent& onClose,
                              const TNotifyEvent& onRescan) {
    auto* check = new TCheckForm(owner);
    check->SetName("CheckForm");
    check->SetCaption(Tr("CheckForm", "Why is my card not listed?"));
    check->SetFormStyle(fsStayOnTop);
    check->SetPosition(poDefaultPosOnly);

    check->CheckRich = new TRichEdit(check);
    check->CheckRich->SetName("CheckRich");
    check->CheckRich->SetBounds(SupportWindow::Gap, SupportWindow::Gap, ChecklistWidth,
                                ChecklistHeight);
    check->CheckRich->SetReadOnly(true);
    check->CheckRich->SetScrollBars(ssVertical);
    check->CheckRich->SetParent(check);

    // Close starts at the left edge: the fitting then keeps the text's gap
    // on the left and takes away the one on top.
    const int buttonTop = check->CheckRich->Top() + check->CheckRich->Height() + SupportWindow::Gap;
    check->CloseButton = AddCloseButton(check, 0, onClose);
    check->CloseButton->SetDefault(true);
    check->CloseButton->SetTop(buttonTop);
    // Copy on the left and Rescan on the right of Close, under the text's edges.
    check->CopyButton =
        AddButton(check, "CopyButton", Tr("CheckForm", "Copy"), check->CheckRich->Left(), buttonTop,
                  TNotifyEvent(check, &TCheckForm::CopyButtonClick));
    check->RescanButton = AddButton(check, "RescanButton", Tr("CheckForm", "Rescan"),
                                    check->CheckRich->Left() + check->CheckRich->Width() -
                                        check->CloseButton->Width(),
                                    buttonTop, onRescan);

    // Fitted like the support window, with room under the buttons.
    FitOnceToControls(check);
    check->SetClientHeight(check->ClientHeight() + SupportWindow::Gap);
    check->CheckRich->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    check->CloseButton->SetAnchors(TAnchors(akBottom));
    check->CopyButton->SetAnchors(TAnchors(akLeft) | akBottom);
    check->RescanButton->SetAnchors(TAnchors(akRight) | akBottom);
    ScaleToFonts(check, check->CloseButton);
    // The side buttons take Close's scaled size, on its row, a gap in from
    // the edges.
    const TButton* close = check->CloseButton;
    check->CopyButton->SetBounds(SupportWindow::Gap, close->Top(), close->Width(), close->Height());
    check->RescanButton->SetBounds(check->ClientWidth() - SupportWindow::Gap - close->Width(),
                                   close->Top(), close->Width(), close->Height());
    // Tab follows the reading order: the text, then the buttons left to right.
    check->CheckRich->SetTabOrder(0);
    check->CopyButton->SetTabOrder(1);
    check->CloseButton->SetTabOrder(2);
    check->RescanButton->SetTabOrder(3);
    return check;
}

String CheckListDocument(const std::vector<TCheckLine>& lines) {
    String doc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
                 "{\\colortbl;\\red0\\green128\\blue0;\\red192\\green0\\blue0;"
                 "\\red96\\green96\\blue96;\\red0\\green64\\blue160;\\red32\\green32\\blue32;}"
                 "\\uc1\\f0\\fs20\n";
    doc += "{\\b\\fs24 " + RtfText(Tr("CheckForm", "Why is my card not listed?")) + "}\\par\n";
    doc += RtfText(Tr("CheckForm", "Each check is marked passed, FAILED, not available or note; a "
                                   "failed check says what to do.")) +
           "\\par\\par\n";
    for (const TCheckLine& line : lines)
        doc += Paragraph(line);
    return doc + "}";
}

void TCheckForm::ShowLines(const std::vector<TCheckLine>& lines) {
    FText = CheckListText(lines);
    CheckRich->Lines()->LoadFromStream(TStringStream(CheckListDocument(lines)));
}

// Plain text, ready to paste into a support request. The button says for
// a moment that it worked: nothing else on the screen changes.
void TCheckForm::CopyButtonClick(TObject*) {
    Clipboard()->SetAsText(FText);
    CopyButton->SetCaption(Tr("CheckForm", "Copied"));
    SetTimer(FCopiedTimer, CopiedTimerId, CopiedShownFor);
}

void TCheckForm::CopiedTimerProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FCopiedTimer, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    KillTimer(FCopiedTimer, CopiedTimerId);
    CopyButton->SetCaption(Tr("CheckForm", "Copy"));
}
