#pragma once

// The standard controls the program places: labels, drop-down lists,
// buttons, memos and status bars. The windowed ones are backed by the
// toolkit's own widgets; labels and status bars are painted here.

#include "Controls.h"
#include "vcl/core/Strings.h"

class TLabel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Vcl::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TLabel(TComponent* AOwner);

    void SetCaption(const String& value) override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void Paint() override;
    void Loaded() override;

protected:
    void FontChanged() override;
    void AdjustBounds();

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FAutoSize = true;
    bool FTransparent = false;
};

class TComboBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(Vcl::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    Q_INVOKABLE explicit TComboBox(TComponent* AOwner);

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value) { FStyle = value; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value; }
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    int ItemIndex() const { return FItemIndex; }
    // Setting the index from code fires no OnChange; a user's choice does.
    void SetItemIndex(int value);
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }
    String Text() const;

    // What a user's choice in the list does.
    void UserSelected(int index);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void FontChanged() override;
    void VisibleChanged() override;

private:
    void SyncItems();

    TComboBoxStyle FStyle = csDropDown;
    int FItemHeight = 13;
    TStrings* FItems;
    int FItemIndex = -1;
    TNotifyEvent FOnChange;
};

class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TButton(TComponent* AOwner);
    void SetCaption(const String& value) override;
    // Enter anywhere in the form clicks the default button, Esc the cancel
    // button, unless the control with the focus uses the key itself.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

private:
    bool FDefault = false;
    bool FCancel = false;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void FontChanged() override;
};

class TMemo : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(Vcl::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TMemo(TComponent* AOwner);

    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    String Text() const { return FLines->Text(); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void FontChanged() override;

private:
    void SyncText();
    void SyncOptions();

    TStrings* FLines;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
};

// A list of lines that the user can pick from.
class TListBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TListBox(TComponent* AOwner);
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* value) { FItems->Assign(value); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    void SyncItems();

    TStrings* FItems;
};

// The lines of a rich edit: loading a stream reads it as rich text.
class TRichEditLines : public TStrings {
    Q_OBJECT

public:
    explicit TRichEditLines(class TRichEdit* edit) : FEdit(edit) {}
    void LoadFromStream(const TStringStream& stream) override;

private:
    class TRichEdit* FEdit;
};

// Formatted, read-only text: bold runs, sizes and colours.
class TRichEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(Vcl::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TRichEdit(TComponent* AOwner);

    TStrings* Lines() const { return FLines; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    void SetColor(TColor value) override;
    // The text as a reader sees it, without formatting.
    String PlainText() const;
    // Replaces the content with an RTF document; a broken one raises
    // EReadError and leaves the content as it was.
    void LoadRichText(const QByteArray& rtf);
    // The content as the control shows it.
    const class QTextDocument* Document() const { return FDocument; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    void SyncOptions();

    TRichEditLines* FLines;
    class QTextDocument* FDocument;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
};

class TStatusPanel {
public:
    String Text;
    int Width = 50;
    TStatusPanelBevel Bevel = pbLowered;
};

class TStatusBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanel* Panel(int index) const { return FPanels.at(size_t(index)).get(); }
    TStatusPanel* AddPanel();
    void Paint() override;

private:
    std::vector<std::unique_ptr<TStatusPanel>> FPanels;
};
