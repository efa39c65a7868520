#pragma once

// The materials shared by every component (solder, shadows, epoxy, printed
// markings) and the small parts: chip resistors and capacitors, resistor
// arrays, capacitors, the crystal and the mounting holes.

#include "Canvas.h"
#include "Font.h"

#include <string_view>

namespace cardphoto {

// ---------------------------------------------------------------------------
// Materials.

void SolderPad(float x0, float y0, float x1, float y1);

// Every component gets two shadows: a tight contact shadow where it meets the
// board, and a softer one cast away from the light. The callers give the
// cast shadow's offset for a component of their height.
void SoftShadow(float x0, float y0, float x1, float y1, float r, float dx, float dy, float blur,
                float strength);

// Moulded black epoxy of an IC package: nearly black, matte, faint texture.
TRgb Epoxy(float x, float y, float shade);

// Part number printed on a package, in pale grey ink.
void ChipMarking(std::string_view s, float x, float y, const TFont& f, TDir dir = TDir::Right,
                 float alpha = 0.6f);

// ---------------------------------------------------------------------------
// Components. Each draws its own pads, cast shadow and body.

void Resistor0603(float cx, float cy, bool vertical, bool capacitor);
// Four-resistor array in an 0612-style body, standing vertically, with four
// terminations down each long side.
void ResistorArray(float cx, float cy);
// Moulded tantalum capacitor: amber body with a darker polarity band.
void Tantalum(float cx, float cy);
// Aluminium electrolytic can seen from above, with its cross-shaped vent.
void Electrolytic(float cx, float cy, float r);
// Surface-mount crystal in a low HC-49 style can: a long rounded steel lid.
void Crystal(float cx, float cy);
void MountingHole(float cx, float cy, float r);

} // namespace cardphoto
