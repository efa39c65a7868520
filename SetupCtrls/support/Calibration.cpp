// The calibration cycle of the support component: while it runs, every
// timer tick makes one pass over the channels.

#include "SetupSupporter.h"

#include "vcl/Application.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

namespace {

constexpr size_t MaxCalibGroups = 256;

} // namespace

void TSetupSupporter::SetCalibrating(bool value) {
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::AddCalibGroup(TComponentRef<TListBox>* channelList,
                                    TComponentRef<TButton>* startStopButton,
                                    TComponentRef<TControl>* calibHidden, int32_t tag) {
    if (FCalibControls.size() >= MaxCalibGroups)
        throw EComponentError("A calibration has at most 256 groups of controls");
    FCalibControls.push_back({channelList, startStopButton, calibHidden, tag});
}

// One pass. With no channels to read there is nothing that could have
// failed, so such a pass never ends in the failure box.
//
// The handlers and the boxes run the form's code, which may stop the cycle
// or free the form with this component in it. After each of them the pass
// looks again: a component that is gone is not touched, and a cycle that
// was stopped ends its pass there, without reading the channels after it
// and without a box for a pass the form broke off. A channel's line is
// written as soon as its handler has answered, so the line of the channel
// whose handler stopped the cycle is still written before the pass ends.
void TSetupSupporter::CalibrationPass() {
    const TComponentRef<TSetupSupporter> self(this);
    if (FOnBeginCalib) {
        FOnBeginCalib(this);
        if (!self || !FCalibrating)
            return;
    }
    if (!FOnGetCalibString) {
        SetCalibrating(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned",
                                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        if (self)
            StopCalibration();
        return;
    }
    // By index: a handler may add groups while the pass runs.
    for (size_t g = 0; g < FCalibControls.size(); ++g) {
        const TCalibControls& group = FCalibControls[g];
        if (group.CalibHidden && *group.CalibHidden)
            (*group.CalibHidden)->Hide();
    }
    bool itsAllBad = FChannels > 0;
    for (int c = 0; c < FChannels; ++c) {
        const String text = FOnGetCalibString(this, Byte(c), itsAllBad);
        if (!self)
            return;
        WriteChannelLine(Byte(c), text);
        if (!FCalibrating)
            return;
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const int answer = Application->MessageBox(
        Tr("Calibration", "Total A/D failure. The card may not be installed, or it may be "
                          "installed at a different base address."),
        Tr("Calibration", "Total A/D failure"),
        MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
    if (!self)
        return;
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration();
}

void TSetupSupporter::WriteChannelLine(Byte Channel, const String& Text) {
    const String line =
        String(Tr("Calibration", "Channel %1")).arg(IntToStr(Channel)) + "\t" + Text;
    for (size_t g = 0; g < FCalibControls.size(); ++g) {
        const TCalibControls& group = FCalibControls[g];
        if (group.ChannelList && *group.ChannelList)
            (*group.ChannelList)->Items()->Put(Channel, line);
    }
}

void TSetupSupporter::StopCalibration() {
    if (FChangeButtons) {
        for (size_t g = 0; g < FCalibControls.size(); ++g) {
            const TCalibControls& group = FCalibControls[g];
            if (!group.StartStopButton || !*group.StartStopButton)
                continue;
            (*group.StartStopButton)->SetOnClick(FOnStartButtonClick);
            (*group.StartStopButton)->SetCaption(Tr("Calibration", "Start"));
        }
    }
    SetCalibrating(false);
}
