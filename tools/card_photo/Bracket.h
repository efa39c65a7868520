#pragma once

// The card's I/O end: the high-density connector on the board and the slot
// bracket it shows through.

namespace cardphoto {

void IoConnector();
// ---------------------------------------------------------------------------
// Slot bracket: zinc-plated steel, brushed along its length, with the
// connector opening and its two jack-screw nuts.
void Bracket();

} // namespace cardphoto
