#pragma once

// The jumper blocks the program highlights: the six pull-up/pull-down headers
// and the logic-high selector. Their posts must stay where the highlight
// rectangles of template/MainForm.layout expect them.

namespace cardphoto {

// Draws the headers with their shunts in the factory positions and reports on
// stderr where each post landed.
void DrawJumperHeaders();

} // namespace cardphoto
