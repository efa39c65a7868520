#pragma once

// The Tavlen card as the program knows it, whatever shows it: its name, its
// PCI device ID, how the installed-card list describes one, its input ports
// and the pull settings its jumpers offer. The windows' stored layout says
// the same of it (a test holds the two together); the command line's
// reports take it from here, so they need no window to print.

#include "LineVerdicts.h"

#include <cstdint>
#include <vector>

inline constexpr const char* TavlenCardName = "Tavlen";
// The maker's device ID of the model: the list shows cards of this ID, and
// the checklist tells them from the maker's other cards.
inline constexpr uint32_t TavlenDeviceId = 0x0C40;

// Card `index` of the driver library, described for the installed-card
// list ("Tavlen" and its base address on two lines), when it is a card of
// model `deviceId`; empty for a failed query or a card of another model.
String DescribeTavlenCard(int32_t index, uint32_t deviceId);

// The card's input ports, port C in halves.
std::vector<TPortRow> TavlenPortRows();

// The pull jumper's settings in the order the pull list offers them, each
// with where it puts an input line with nothing connected.
std::vector<TLineSetting> TavlenPullSettings();
