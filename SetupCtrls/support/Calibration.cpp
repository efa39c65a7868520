// The calibration cycle of the support component: while it runs, every
// timer tick makes one pass over the channels.

#include "SetupSupporter.h"

#include "vcl/Application.h"
#include "vcl/StdCtrls.h"
#include "vcl/Strings.h"

namespace {

constexpr size_t MaxCalibGroups = 256;

} // namespace

void TSetupSupporter::SetCalibrating(bool value) {
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::AddCalibGroup(TListBox** channelList, TButton** startStopButton,
                                    TControl** calibHidden, int32_t tag) {
    if (FCalibControls.size() >= MaxCalibGroups)
        throw EComponentError("A calibration has at most 256 groups of controls");
    FCalibControls.push_back({channelList, startStopButton, calibHidden, tag});
}

// One pass. With no channels to read there is nothing that could have
// failed, so such a pass never ends in the failure box.
void TSetupSupporter::CalibrationPass() {
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!FOnGetCalibString) {
        SetCalibrating(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned",
                                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        StopCalibration();
        return;
    }
    for (const TCalibControls& group : FCalibControls) {
        if (group.CalibHidden && *group.CalibHidden)
            (*group.CalibHidden)->Hide();
    }
    bool itsAllBad = FChannels > 0;
    for (int c = 0; c < FChannels; ++c) {
        const String text = FOnGetCalibString(this, Byte(c), itsAllBad);
        WriteChannelLine(Byte(c), text);
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a "
        "different base address.",
        "Total A/D failure",
        MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration();
}

void TSetupSupporter::WriteChannelLine(Byte Channel, const String& Text) {
    const String line = "Channel " + IntToStr(Channel) + "\t" + Text;
    for (const TCalibControls& group : FCalibControls) {
        if (group.ChannelList && *group.ChannelList)
            (*group.ChannelList)->Items()->Put(Channel, line);
    }
}

void TSetupSupporter::StopCalibration() {
    if (FChangeButtons) {
        for (const TCalibControls& group : FCalibControls) {
            if (!group.StartStopButton || !*group.StartStopButton)
                continue;
            (*group.StartStopButton)->SetOnClick(FOnStartButtonClick);
            (*group.StartStopButton)->SetCaption("Start");
        }
    }
    SetCalibrating(false);
}
