// make_card_photo.cpp
//
// Draws the picture of the Morvik Tavlen card that the settings utility shows
// behind its jumper overlays, and writes it as a progressive JPEG.
//
// The picture is meant to read as a studio photograph of the component side of
// the card: green solder mask with soft lighting and grain, gold PCI fingers
// with their key notches, the steel bracket with the I/O connector on the left,
// the two port chips, the bus interface chip, resistor arrays, the six
// pull-up/pull-down jumpers and the logic-high voltage header in the top right.
//
// The jumper positions are fixed because the program highlights rectangles of
// this picture: the TBoardHighlight objects of template/MainForm.layout, the
// one place they are written (the tests read them from there). If you move
// anything that belongs to a jumper here, move the matching rectangle in the
// layout too.
//
// Everything is drawn procedurally and all randomness comes from a fixed-seed
// generator, so rerunning the tool produces the same bytes. To rebuild the
// picture, from the repository root:
//
//   g++ -std=c++20 -O2 tools/make_card_photo.cpp tools/card_photo/*.cpp -ljpeg -o /tmp/mkphoto
//   /tmp/mkphoto template/CardPhoto.jpg
//   /tmp/mkphoto --2x template/CardPhoto@2x.jpg
//
// The second picture is the same scene at twice the pixels in each direction,
// for high-resolution screens; keep the two in step by writing both.
//
// The drawing is split by what it draws, in tools/card_photo/:
//
//   Canvas    picture size and density, colours, noise, signed distances,
//             the supersampled canvas and the masks (copper, pads, silk)
//   Font      the two pixel fonts and the walk over a text's inked cells
//   Layout    where the connector, pull strips and chips sit on the card
//   Board     outline and fingers, backdrop, ground pour, solder mask
//   Copper    tracks and vias
//   Parts     shared materials (solder, shadows, epoxy, markings) and the
//             small parts: resistors, capacitors, crystal, mounting holes
//   Chips     the chip packages
//   Jumpers   the pull-up/pull-down headers and the logic-high selector
//   Bracket   the I/O connector and the slot bracket
//   Silk      outlines, designators and legends
//   Scene     the order in which all of it is drawn, and the dust on top
//   Develop   downsample, camera look and the JPEG file

#include "card_photo/Canvas.h"
#include "card_photo/Develop.h"
#include "card_photo/Scene.h"

#include <cstdio>
#include <string_view>

using namespace cardphoto;

int main(int argc, char** argv) {
    const bool dense = argc == 3 && std::string_view(argv[1]) == "--2x";
    if (argc != 2 && !dense) {
        std::fprintf(stderr, "usage: %s [--2x] OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    Density = dense ? 2 : 1;
    Fine = SS * Density;
    HW = W * Fine;
    HH = H * Fine;
    Copper.Allocate();
    Pads.Allocate();
    Silk.Allocate();
    Canvas.Allocate();
    DrawScene();
    return WriteJpeg(argv[argc - 1], Develop()) ? 0 : 1;
}
