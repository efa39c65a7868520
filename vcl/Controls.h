#pragma once

// The control classes, one header each: TControl, TGraphicControl,
// TWinControl, TCustomControl and TCustomPanel.

#include "Control.h"
#include "CustomControl.h"
#include "CustomPanel.h"
#include "GraphicControl.h"
#include "WinControl.h"
