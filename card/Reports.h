#pragma once

// The installed-card list and the "Why is my card not listed?" checklist as
// the command line prints them: plain text for people, JSON for scripts.
// They format what the windows show, from the same list and checks.

#include "CardCheck.h"
#include "CardList.h"

#include <vector>

// One card a line, as the installed-card window lists it (a card's own line
// breaks become ", "), or its "No Card Found" line; then the line for cards
// left out, if any.
String CardListReport(const TCardListing& cards);
// {"model", "found", "counted", "notExamined", "cards": [...]}.
String CardListJson(const TCardListing& cards, const String& model);

// Whether any check of the list failed. The checklist's plain text is
// CheckListText (CardCheck.h), the one the checklist window copies.
bool AnyCheckFailed(const std::vector<TCheckLine>& lines);
// {"model", "failed", "checks": [{"mark", "level", "statement", "advice"}]}.
String CheckJson(const std::vector<TCheckLine>& lines, const String& model);

// A JSON string literal of the text, quotes included.
String JsonString(const String& text);
