#pragma once

// The bare board: its outline and gold fingers, the backdrop it lies on, the
// ground pour and the solder mask.

namespace cardphoto {

// Signed distance from the board's outline, in layout pixels; negative inside.
float BoardSd(float x, float y);
// Whether edge connector pin `pin` (1-based) has a finger, and its left edge.
bool FingerAt(int pin);
float FingerX(int pin);

// Ground pour: fills the free copper everywhere on the board, keeping a
// clearance moat around every track, pad and via, as a real two-layer board
// would have. Needs the pads, so it runs after the dry pass over the components.
void PourGround();

void DrawBackdrop();
// The solder mask over the copper, and the board edge with its gold fingers.
void DrawBoard();

} // namespace cardphoto
