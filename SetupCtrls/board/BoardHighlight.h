#pragma once

// TBoardHighlight: the glowing ring over a place of interest on the card photograph.

#include "SetupCtrls/SetupTypes.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <memory>

class TPopupForm;
class TButton;

// At its first paint a ring copies the photograph under it and renders
// three looks from it: normal, lit and bright; afterwards every paint is one
// block copy of the look that the lit and popup-active flags choose.
//
// The class is defined in three files: BoardHighlight.cpp (properties, the
// group rule, the looks and painting), HighlightPopup.cpp (the mouse, the
// group's popup, pinning and closing) and HighlightMenus.cpp (the menu
// entry of the group and Previous and Next).
class TBoardHighlight : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(SetupTypes::THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    Q_PROPERTY(TRadioPanel* RadioPanel READ RadioPanel WRITE SetRadioPanel)
    Q_PROPERTY(String Title READ Title WRITE SetTitle)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    Q_INVOKABLE explicit TBoardHighlight(TComponent* AOwner);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    TRadioPanel* RadioPanel() const { return FRadioPanel.data(); }
    void SetRadioPanel(TRadioPanel* value);
    String Title() const { return FTitle; }
    void SetTitle(const String& value);

    // State read by the popup and menu code and by tests.
    String PlainTitle() const { return FPlainTitle; }
    String TitleIdent() const { return FTitleIdent; }
    bool Lit() const { return FLit; }
    bool PopupActive() const { return FPopupActive; }
    bool Pinned() const { return FPinned; }
    bool Prepared() const { return FPrepared; }
    TPopupForm* Popup() const { return FPopup; }
    TColor RingColor() const { return FRingColor; }
    float NormalStrength() const { return FNormalStrength; }
    float LitStrength() const { return FLitStrength; }
    float BrightStrength() const { return FBrightStrength; }
    // The three looks; the lit and bright ones are blended when first asked
    // for, as most rings are never hovered.
    TBitmap* NormalImage() const { return FNormalImage.get(); }
    TBitmap* LitImage() const { return BlendRingIfPending(FLitImage.get()); }
    TBitmap* BrightImage() const { return BlendRingIfPending(FBrightImage.get()); }
    // The image that a paint shows now.
    TBitmap* CurrentImage() const;

    // Whether a control is a member of this highlight's group: a
    // TBoardHighlight itself with the same title and type.
    bool IsGroupMember(const TControl* control) const;
    // Whether the parent is a TBoardImage itself, which groups need.
    bool ParentIsBoardImage() const;

    void Paint() override;
    // Rendering the looks copies the background under the ring.
    bool PaintReadsBackground() const override;

    // A screen reader hears a ring as a button named by its title.
    String AccessibleName() const override { return FPlainTitle; }
    String AccessibleDescription() const override;
    TAccessibleRole AccessibleRole() const override { return arButton; }

    // The mouse and the group (the popup behaviour).
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;
    void Click() override;
    void ShowPopup();
    // The group's popup, frame included, in screen coordinates: where it
    // stands once a member has made it, and before that where ShowPopup
    // will open it (its frame taken as wide as the main window's, which is
    // never narrower), so another window can keep clear of it.
    TRect PopupBounds() const;
    void PinGroup();
    void PinPopup();
    void SetPopupActive(bool value, bool wholeGroup = true);
    void PopupClose(TObject* Sender, TCloseAction& Action);
    void Unlight();
    void DoneButtonClick(TObject* Sender);

    // The menu entry of the group and the walk through the entries.
    void CheckMenuEntry(bool value);
    void MenuItemClick(TObject* Sender);
    void PreviousButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);

    // The members of this highlight's group in child-list order, itself
    // included; none at all when the parent is not a board image.
    TList<TBoardHighlight*> GroupMembers() const;
    // The other highlights (exactly of this class) on the same parent.
    TList<TBoardHighlight*> SiblingHighlights() const;
    // Where the group's entry stands in its menu, or -1 while it has none.
    int MenuPlace() const;

    // Mixes the ring into the image in place; its shape and exact
    // arithmetic are in RingBlend.cpp.
    static void BlendRing(TBitmap* image, int A, int B, float strength, TColor color, bool bright);

protected:
    // Where the radio panel stood before a popup took it over.
    struct TPanelPlace {
        int memoHeight;
        int designLeft;
        int designTop;
    };
    // The steps of ShowPopup.
    bool GroupPopupExists() const;
    TPopupForm* MakePopup();
    TPanelPlace TakeOverPanel(TPopupForm* popup);
    void SizePopup(TPopupForm* popup);
    void PlacePopup(TPopupForm* popup, const TPanelPlace& place);
    TButton* AddPopupControls(TPopupForm* popup, int memoHeight);
    void KeepOnScreen(TPopupForm* popup);

    void Prepare();
    // Whether the looks must be rendered again before a paint.
    bool NeedsRender() const;
    void RenderImages();
    // Blends the ring into a lit or bright look if that still waits, and
    // returns the look.
    TBitmap* BlendRingIfPending(TBitmap* image) const;
    // Called once the images and the board menu are ready, at the first paint.
    virtual void AddMenuEntry();
    void StepMenu(int direction);
    TMenuItem* FindMenuEntry() const;
    TMenuItem* EntryIn(TMenuItem* menu) const;

    std::unique_ptr<TBitmap> FNormalImage;
    std::unique_ptr<TBitmap> FBrightImage;
    std::unique_ptr<TBitmap> FLitImage;
    // The looks whose background is copied but whose ring is not yet blended,
    // and the ring they get: the one the highlight had when it rendered.
    mutable bool FLitPending = false;
    mutable bool FBrightPending = false;
    TColor FPendingColor = 0;
    float FPendingLitStrength = 0;
    float FPendingBrightStrength = 0;
    float FNormalStrength = 0;
    float FBrightStrength = 0;
    float FLitStrength = 0;
    TColor FRingColor = 0;
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    TPopupForm* FPopup = nullptr;
    String FTitle;
    String FPlainTitle;
    String FTitleIdent;
    TComponentRef<TMainMenu> FBoardMenu;
    bool FPrepared = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    TComponentRef<TRadioPanel> FRadioPanel;
    bool FPopupActive = false;
};

// The title with every ampersand removed.
String PlainTitleOf(const String& title);
// The caption of the top-level menu that holds a type's entries.
String MenuCaptionOf(THighlightType type);
// The title reduced to an identifier, for the names of menu items.
String TitleIdentOf(const String& title);
