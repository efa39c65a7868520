#include "CheckForm.h"

#include "vcl/Clipbrd.h"

namespace {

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
    static const char* const symbols[] = {"\\u10004?", "\\u10008?", "\\u8211?", "\\u8505?"};
    return "{\\b\\cf" + String::number(int(mark) + 1) + " " + symbols[mark] + " " +
           RtfText(CheckMarkText(mark)) + "}";
}

// A detail sits one step in from its card, and the advice one step in from
// its check, so that wrapped lines keep their place.
String Paragraph(const TCheckLine& line) {
    constexpr int Step = 360; // a quarter inch, in twips
    const int indent = line.Level * Step;
    String text = "\\pard\\li" + String::number(indent) + " " + MarkRun(line.Mark) + "\\~\\~" +
                  RtfText(line.Statement) + "\\par\n";
    if (!line.Advice.isEmpty())
        text += "\\pard\\li" + String::number(indent + Step) +
                " {\\cf5 What to do: " + RtfText(line.Advice) + "}\\par\n";
    return text;
}

} // namespace

TCheckForm::TCheckForm(TComponent* AOwner) : TForm(AOwner) {}

String CheckListDocument(const std::vector<TCheckLine>& lines) {
    String doc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
                 "{\\colortbl;\\red0\\green128\\blue0;\\red192\\green0\\blue0;"
                 "\\red96\\green96\\blue96;\\red0\\green64\\blue160;\\red32\\green32\\blue32;}"
                 "\\uc1\\f0\\fs20\n";
    doc += "{\\b\\fs24 Why is my card not listed?}\\par\n";
    doc += "Each check is marked passed, FAILED, not available or note; a failed check says "
           "what to do.\\par\\par\n";
    for (const TCheckLine& line : lines)
        doc += Paragraph(line);
    return doc + "}";
}

void TCheckForm::ShowLines(const std::vector<TCheckLine>& lines) {
    FText = CheckListText(lines);
    CheckRich->Lines()->LoadFromStream(TStringStream(CheckListDocument(lines)));
}

// Plain text, ready to paste into a support request.
void TCheckForm::CopyButtonClick(TObject*) {
    Clipboard()->SetAsText(FText);
}
