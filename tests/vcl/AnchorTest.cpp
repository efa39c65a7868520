// How a parent's resize moves and stretches its children, by their anchors.

#include "common/CaseNames.h"
#include "vcl/Controls.h"
#include "vcl/CustomPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using cases::PrintTo;

// The expected rectangle is given as left, top, right, bottom, not as a size: the child's starting
// place would be Rect(40, 30, 100, 50).
struct AnchorCase {
    const char* name;
    TAnchors anchors;
    int dw; // the change of the parent's width
    int dh; // and of its height
    TRect after;
};

// The first anchor is wrapped in TAnchors so that each | adds to a set.
const TAnchors LeftTop = TAnchors(akLeft) | akTop;
const TAnchors AllSides = TAnchors(akLeft) | akTop | akRight | akBottom;

// The parent is 200 x 100; the child starts at (40, 30), 60 x 20.
const AnchorCase AnchorCases[] = {
    {"LeftTopStays", LeftTop, 20, 10, Rect(40, 30, 100, 50)},
    {"RightMovesWithTheRightEdge", TAnchors(akRight) | akTop, 20, 10, Rect(60, 30, 120, 50)},
    {"BottomMovesWithTheBottomEdge", TAnchors(akLeft) | akBottom, 20, 10, Rect(40, 40, 100, 60)},
    {"LeftAndRightStretch", TAnchors(akLeft) | akRight | akTop, 20, 10, Rect(40, 30, 120, 50)},
    {"TopAndBottomStretch", TAnchors(akLeft) | akTop | akBottom, 20, 10, Rect(40, 30, 100, 60)},
    {"AllSidesStretch", AllSides, 20, 10, Rect(40, 30, 120, 60)},
    {"NeitherSideStaysCentred", TAnchors(), 20, 10, Rect(50, 35, 110, 55)},
    {"NeitherSideShrinking", TAnchors(), -20, -10, Rect(30, 25, 90, 45)},
    {"NeitherSideOddGrowthRoundsDown", TAnchors(), 21, 11, Rect(50, 35, 110, 55)},
    {"NeitherSideOddShrinkMovesAsFar", TAnchors(), -21, -11, Rect(30, 25, 90, 45)},
    {"BottomOnlyCentredAcross", TAnchors(akBottom), 20, 10, Rect(50, 40, 110, 60)},
    {"RightOnlyCentredDown", TAnchors(akRight), 20, 10, Rect(60, 35, 120, 55)},
    {"RightShrinking", TAnchors(akRight) | akTop, -20, -10, Rect(20, 30, 80, 50)},
    {"AllSidesShrinking", AllSides, -20, -10, Rect(40, 30, 80, 40)},
};

// Each row of the table runs as a test of its own with a fresh parent and child.
class Anchoring : public ::testing::TestWithParam<AnchorCase> {};

// An unanchored axis moves by half the change, rounded towards zero: a width change of 21 moves
// the left edge from 40 to 50, and -21 moves it to 30, not 29.
TEST_P(Anchoring, ParentResizeMovesTheChildByItsAnchors) {
    const AnchorCase& c = GetParam();
    auto parent = std::make_unique<TCustomPanel>(nullptr);
    // The parent has its size before the child is placed, so the child's distances are taken from
    // 200 x 100.
    parent->SetBounds(0, 0, 200, 100);
    auto* child = new TGraphicControl(parent.get());
    child->SetParent(parent.get());
    child->SetBounds(40, 30, 60, 20);
    child->SetAnchors(c.anchors);
    // The only resize after the anchors are set; the origin stays put, so any change in the child
    // comes from dw and dh.
    parent->SetBounds(0, 0, 200 + c.dw, 100 + c.dh);
    EXPECT_EQ(child->BoundsRect(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Anchors, Anchoring, ::testing::ValuesIn(AnchorCases), RowName());

} // namespace
