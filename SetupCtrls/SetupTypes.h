#pragma once

// Enumerations shared by the setup controls, stored in layouts by name.

#include "vcl/core/Types.h"

namespace SetupTypes {
Q_NAMESPACE

enum THighlightType { htOptions, htSettings, htCalibration };
Q_ENUM_NS(THighlightType)

enum TOrientationType { otUp, otDown, otLeft, otRight };
Q_ENUM_NS(TOrientationType)

enum TJumperState { jsOpen, jsLeft, jsRight };
Q_ENUM_NS(TJumperState)

} // namespace SetupTypes

using namespace SetupTypes;

// Registers the setup controls with the layout reader.
void RegisterSetupCtrls();
