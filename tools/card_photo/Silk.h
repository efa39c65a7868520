#pragma once

// The silk screen: outlines, designators and legends printed on the mask.

namespace cardphoto {

// Collects every legend into the silk mask and prints it onto the board.
void DrawSilk();

} // namespace cardphoto
