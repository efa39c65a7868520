#pragma once

// The whole scene: the order in which the layers and parts are drawn.

namespace cardphoto {

// Draws the card onto the canvas; the layers must have been allocated.
void DrawScene();

} // namespace cardphoto
