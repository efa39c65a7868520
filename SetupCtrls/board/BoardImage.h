#pragma once

// TBoardImage: the panel that shows the card photograph and carries the highlights.

#include <memory>
#include <vector>

#include "SetupCtrls/board/BoardHighlight.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/graphics/Picture.h"

class TRadioPanel;

// One group of the board's Settings menu as the board shows it now.
struct TBoardSetting {
    String Title;  // without its ampersands
    String Choice; // the row its popup's list shows, empty when it shows none
    // The panel its popup shows, with the jumpers to draw; none when the
    // group has no panel.
    TRadioPanel* Panel = nullptr;
    // Where the group's rings sit on the board image.
    TList<TRect> Rings;
};

// Sent to the board image to open the first highlight's popup.
constexpr Cardinal WM_STARTTOUR = WM_USER + 162;

// It keeps the picture's aspect ratio, centres itself on its parent at every
// paint, and remembers where it was designed to be, which popups are placed
// against.
class TBoardImage : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* First READ First WRITE SetFirst)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE SetCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE SetScale)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    Q_INVOKABLE explicit TBoardImage(TComponent* AOwner);
    ~TBoardImage() override;

    TBoardHighlight* First() const { return FFirst.data(); }
    void SetFirst(TBoardHighlight* value) { FFirst = value; }
    TMainMenu* Menu() const { return FMenu.data(); }
    void SetMenu(TMainMenu* value) { FMenu = value; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool value) { FCenterOnForm = value; }
    bool Scale() const { return FScale; }
    void SetScale(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }

    double Aspect() const { return FAspect; }
    bool HomeRecorded() const { return FHomeRecorded; }
    int HomeLeft() const { return FHomeLeft; }
    int HomeTop() const { return FHomeTop; }

    uintptr_t GetPalette() const;
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;
    // Paints the board for a record such as the setup sheet: every ring in
    // its lit look, whatever popup is open and wherever the pointer is, so
    // that the record does not depend on the screen at the moment it was
    // made, and each ring shows clearly on paper.
    void PaintRecordTo(TBitmap* bitmap);
    bool PaintingRecord() const { return FPaintingRecord; }
    // The groups that its Settings menu lists, in menu order: what a record
    // of the settings says of each.
    std::vector<TBoardSetting> Settings() const;

protected:
    void HandlePictureChange();
    TGraphic* PictureForScreen();
    bool DoPaletteChange();
    virtual void WMStartTour(TMessage& message);

private:
    // Plain references, not owned; they read as nothing once the component
    // they name is freed.
    TComponentRef<TBoardHighlight> FFirst;
    TComponentRef<TMainMenu> FMenu;
    bool FPaintingRecord = false;
    bool FCenterOnForm = true;
    bool FScale = true;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
    std::unique_ptr<TPicture> FPicture;
    bool FDrawing = false;
    double FAspect = 1.0;
    bool FHomeRecorded = false;
    int FHomeLeft = 0;
    int FHomeTop = 0;
};
