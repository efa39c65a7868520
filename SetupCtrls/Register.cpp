/*
 * Tells the layout reader which classes and event types a stored layout may name: the setup
 * controls, standard controls such as TLabel and TMemo, and two event types; it must run before a
 * layout that uses them is read.
 */
#include "SetupCtrls/SetupTypes.h"

#include "SetupCtrls/board/BoardHighlight.h"
#include "SetupCtrls/board/BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "SetupCtrls/jumpers/ThreeJumper.h"
#include "SetupCtrls/jumpers/TwoJumper.h"
#include "SetupCtrls/support/SetupSupporter.h"
#include "vcl/LayoutReader.h"
#include "vcl/StdCtrls.h"

void RegisterSetupCtrls() {
    RegisterClass<TBoardImage>();
    RegisterClass<TBoardHighlight>();
    RegisterClass<TRadioPanel>();
    RegisterClass<TTwoJumper>();
    RegisterClass<TThreeJumper>();
    RegisterClass<TLabel>();
    RegisterClass<TComboBox>();
    RegisterClass<TButton>();
    RegisterClass<TMemo>();
    RegisterClass<TListBox>();
    RegisterClass<TSetupSupporter>();
    RegisterEventType<TPCIEvent>();
    RegisterEventType<TCalibEvent>();
}
