#pragma once

// The copper tracks and vias of the card, as a board router would have left
// them between the connector, the chips, the pull headers and the fingers.

namespace cardphoto {

// Lays every track into the copper mask and collects the vias.
void LayoutCopper();
// Draws the collected vias; their plating is exposed, so they go on top of the
// solder mask.
void DrawVias();

} // namespace cardphoto
