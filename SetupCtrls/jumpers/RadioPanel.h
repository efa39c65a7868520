#pragma once

// TRadioPanel: the content of one highlight group's popup.

#include "vcl/Controls.h"
#include "vcl/core/Strings.h"

#include <memory>

class TTwoJumper;

using TRadioPanelChangeEvent = TMethod<void(TObject*)>;

// The explanation of the setting, the drawn jumpers with their labels and a
// selection list. It stays hidden on the main form until a popup takes it
// over.
class TRadioPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled MEMBER RadioEnabled)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MemoHeight MEMBER MemoHeight)
    Q_PROPERTY(Vcl::TAnchors FinalAnchors READ FinalAnchors WRITE SetFinalAnchors)
    Q_PROPERTY(TNotifyEvent OnRadioChange MEMBER OnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate MEMBER OnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate MEMBER OnDeactivate)
    Q_PROPERTY(Vcl::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(Vcl::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)

public:
    Q_INVOKABLE explicit TRadioPanel(TComponent* AOwner);
    ~TRadioPanel() override;

    bool RadioEnabled = false;
    TRadioPanelChangeEvent OnRadioChange;
    int MemoHeight = 58;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors value);
    bool InPopup() const { return FInPopup; }
    // Set once a popup window has taken the panel over; never cleared.
    void SetInPopup() { FInPopup = true; }

    // The panel takes no keys itself: the focus goes on to its first
    // control in tab order (the selection list), so that the arrow keys
    // choose at once. OnEnter still fires, the focus being inside.
    void SetFocus() override;

    // The row its selection list shows, empty when it shows none.
    String Choice() const;

    // The radio step after a click on one of the panel's two-pin jumpers.
    void SelectJumper(TTwoJumper* jumper);

    // The title of the highlight that the panel belongs to; the highlight
    // hands it over when it takes the panel and when its title changes.
    String AccessibleName() const override { return FAccessibleTitle; }
    void SetAccessibleTitle(const String& value) { FAccessibleTitle = value; }

private:
    TAnchors FFinalAnchors;
    bool FInPopup = false;
    String FAccessibleTitle;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};
