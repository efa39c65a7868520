#pragma once

// Screen-reader access. Windowed controls have a toolkit widget that
// assistive technology sees; windowless ones are only pixels in their
// parent's widget. The interfaces here report those as the widget's
// children, from the control's own Accessible... answers.

class TControl;

// Installs the interface factory; safe to call more than once.
void InstallAccessibility();

// Tells assistive technology that a windowless control may have changed its
// name or checked state. Costs a lookup for a control it never asked about.
void AccessibleControlChanged(TControl* control);
