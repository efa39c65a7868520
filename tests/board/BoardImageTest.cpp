// The board image panel: its picture rules (aspect, size, opacity, where
// the picture goes), centring on its parent with its home position, its
// setters, and the start of the tour.

#include "BoardTestSupport.h"
#include "common/CaseNames.h"

#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cases::PrintTo;

// The tests that use this colour look at sizes, positions and flags, never at the pixels.
constexpr uint32_t Grey = 0x00808080u;

// Counts repaint requests and still passes them on, so a test can tell a setter that acted from
// one that returned early.
class TCountingBoardImage : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    void Invalidate() override {
        ++Invalidates;
        TBoardImage::Invalidate();
    }
    int Invalidates = 0;
};

// Paints into a throwaway image for the side effects of painting: centring on the parent and
// recording the home position.
void Paint(TBoardImage& board) {
    // A QImage with a zero side is null and cannot be painted on, hence the minimum of 1.
    QImage image(std::max(1, board.Width()), std::max(1, board.Height()), QImage::Format_ARGB32);
    image.fill(0u);
    board.PaintTo(image);
}

TEST(BoardImage, PictureSetsAspectAndSize) {
    TBoardImage board(nullptr);
    board.SetBounds(96, 242, 105, 105);
    SetSolidPicture(board, 600, 270, Grey);
    // Aspect is height over width: 270 / 600 = 0.45.
    EXPECT_DOUBLE_EQ(board.Aspect(), 0.45);
    // Auto-sizing keeps the top left corner and moves the other one: 96 + 600 = 696 and 242 + 270
    // = 512.
    EXPECT_EQ(board.BoundsRect(), Rect(96, 242, 696, 512));
}

TEST(BoardImage, WithoutAutoSizeOnlyTheAspectFollows) {
    TBoardImage board(nullptr);
    // This has to come before the picture, which would otherwise resize the panel at once. The 105
    // by 105 checked below is the size the panel is created with.
    board.SetAutoSize(false);
    SetSolidPicture(board, 200, 100, Grey);
    EXPECT_DOUBLE_EQ(board.Aspect(), 0.5);
    EXPECT_EQ(board.Width(), 105);
    EXPECT_EQ(board.Height(), 105);
}

TEST(BoardImage, PictureWithoutAreaChangesNothing) {
    for (const auto& size : {std::pair{0, 10}, std::pair{10, 0}}) {
        // A fresh board for each size, so the second case does not depend on what the first left
        // behind.
        TBoardImage board(nullptr);
        SetSolidPicture(board, 600, 270, Grey);
        // The empty picture comes after a good one, so keeping the old aspect and size can be told
        // from never having set them.
        SetSolidPicture(board, size.first, size.second, Grey);
        EXPECT_DOUBLE_EQ(board.Aspect(), 0.45) << size.first << "x" << size.second;
        EXPECT_EQ(board.Width(), 600);
        EXPECT_EQ(board.Height(), 270);
    }
}

struct CentreCase {
    const char* name;
    int parentWidth, parentHeight;
    bool centerOnForm;
    int left, top;
};

class CentreTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreTest, EveryPaintCentresOnTheParent) {
    const CentreCase& c = GetParam();
    TCustomPanel parent(nullptr);
    parent.SetBounds(0, 0, c.parentWidth, c.parentHeight);
    auto* board = new TBoardImage(&parent);
    board->SetParent(&parent);
    // The 10 by 10 size gives way to the picture's 600 by 270, while 96, 242 remains as the
    // position to expect when centring is off.
    board->SetBounds(96, 242, 10, 10);
    SetSolidPicture(*board, 600, 270, Grey);
    board->SetCenterOnForm(c.centerOnForm);

    Paint(*board);
    EXPECT_EQ(board->Left(), c.left);
    EXPECT_EQ(board->Top(), c.top);
}

// Each offset is half the difference in size, rounded toward zero. A parent 3 narrower gives -3 /
// 2 = -1, where rounding down would give -2. With a width of 1001 the margin is 401, so left is
// 200, and a height of 301 leaves 31, so top is 15.
INSTANTIATE_TEST_SUITE_P(Parents, CentreTest,
                         testing::Values(CentreCase{"OneNarrower", 599, 269, true, 0, 0},
                                         CentreCase{"ThreeNarrower", 597, 267, true, -1, -1},
                                         CentreCase{"SameSize", 600, 270, true, 0, 0},
                                         CentreCase{"Wider", 800, 600, true, 100, 165},
                                         CentreCase{"OddMargin", 1001, 301, true, 200, 15},
                                         CentreCase{"CentringOff", 800, 600, false, 96, 242}),
                         RowName());

TEST(BoardImage, CentringUsesTheParentsOuterSize) {
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption(QStringLiteral("&File"));
    menu->Items()->Add(item);
    form.SetMenu(menu);
    form.SetBounds(0, 0, 800, 600);
    // The window has to exist before its client size can reflect the frame and the menu bar.
    form.HandleNeeded();
    // The frame and the menu bar make the client area smaller.
    ASSERT_LT(form.ClientHeight(), form.Height());
    auto* board = new TBoardImage(&form);
    board->SetParent(&form);
    SetSolidPicture(*board, 600, 270, Grey);

    Paint(*board);
    EXPECT_EQ(board->Left(), (800 - 600) / 2);
    // 330 / 2 = 165. Measuring by the smaller client height would put the board higher.
    EXPECT_EQ(board->Top(), (600 - 270) / 2);
}

TEST(BoardImage, HomeIsThePositionAtTheFirstPaintForever) {
    TCustomPanel parent(nullptr);
    parent.SetBounds(0, 0, 800, 600);
    auto* board = new TBoardImage(&parent);
    board->SetParent(&parent);
    board->SetBounds(96, 242, 10, 10);
    SetSolidPicture(*board, 600, 270, Grey);
    EXPECT_FALSE(board->HomeRecorded());

    Paint(*board);
    EXPECT_TRUE(board->HomeRecorded());
    // Home is taken before the centring of the same paint: it holds 96 although Left is already
    // 100.
    EXPECT_EQ(board->HomeLeft(), 96);
    EXPECT_EQ(board->HomeTop(), 242);
    EXPECT_EQ(board->Left(), 100);

    // A later move does not become the new home. The next paint centres from the parent's new size
    // alone: (700 - 600) / 2 = 50 and (400 - 270) / 2 = 65.
    board->SetBounds(7, 8, 600, 270);
    parent.SetBounds(0, 0, 700, 400);
    Paint(*board);
    EXPECT_EQ(board->HomeLeft(), 96);
    EXPECT_EQ(board->HomeTop(), 242);
    EXPECT_EQ(board->Left(), 50);
    EXPECT_EQ(board->Top(), 65);
}

struct OpacityCase {
    const char* name;
    bool transparent;
    bool stretch;
    int panelWidth, panelHeight;
    int pictureWidth, pictureHeight; // 0 for no graphic
    bool opaque;
};

class OpacityTest : public testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityTest, OpaqueOnlyWhenThePictureCoversThePanel) {
    const OpacityCase& c = GetParam();
    TBoardImage board(nullptr);
    // With auto-sizing on, the panel would take the picture's size, and the rows with a smaller or
    // larger picture could not arise.
    board.SetAutoSize(false);
    board.SetBounds(0, 0, c.panelWidth, c.panelHeight);
    board.SetTransparent(c.transparent);
    board.SetStretch(c.stretch);
    // Start from the opposite answer so that the rule has to act.
    if (c.opaque)
        board.ExcludeStyle(csOpaque);
    else
        board.IncludeStyle(csOpaque);
    if (c.pictureWidth > 0) {
        SetSolidPicture(board, c.pictureWidth, c.pictureHeight, Grey);
        // The panel's transparency is handed on to the graphic it holds.
        EXPECT_EQ(board.Picture()->Graphic()->Transparent(), c.transparent);
    } else {
        // The graphic is set first and then removed, with csOpaque put back in between, so it has
        // to be the removal that clears the style.
        SetSolidPicture(board, 10, 10, Grey);
        board.IncludeStyle(csOpaque);
        board.Picture()->SetGraphic(nullptr);
    }
    EXPECT_EQ(bool(board.ControlStyle() & csOpaque), c.opaque);
}

// Both sides must be covered: 199 of 200 across or 99 of 100 down is enough to fail. Stretching
// lets a 20 by 10 picture cover the panel, but transparency rules out opacity whether stretched or
// not.
INSTANTIATE_TEST_SUITE_P(
    Rules, OpacityTest,
    testing::Values(OpacityCase{"CoveringPicture", false, false, 200, 100, 200, 100, true},
                    OpacityCase{"LargerPicture", false, false, 200, 100, 300, 150, true},
                    OpacityCase{"TransparentPicture", true, false, 200, 100, 200, 100, false},
                    OpacityCase{"NarrowerPicture", false, false, 200, 100, 199, 100, false},
                    OpacityCase{"LowerPicture", false, false, 200, 100, 200, 99, false},
                    OpacityCase{"SmallPictureStretched", false, true, 200, 100, 20, 10, true},
                    OpacityCase{"TransparentStretched", true, true, 200, 100, 20, 10, false},
                    OpacityCase{"NoGraphic", false, false, 200, 100, 0, 0, false}),
    RowName());

struct AutoSizeCase {
    const char* name;
    TAlign align;
    bool designing;
    bool picture;
    int width, height;
};

class CanAutoSizeTest : public testing::TestWithParam<AutoSizeCase> {};

TEST_P(CanAutoSizeTest, ProposesThePictureSizeAlongFreeSides) {
    const AutoSizeCase& c = GetParam();
    TBoardImage board(nullptr);
    if (c.picture)
        SetSolidPicture(board, 600, 270, Grey);
    board.SetAlign(c.align);
    board.SetDesigning(c.designing);
    // Neither value is a side of the picture or zero, so a side that CanAutoSize leaves alone
    // shows up as 11 or 22.
    int width = 11, height = 22;
    // The result is true even where neither side is changed, as with alClient.
    EXPECT_TRUE(board.CanAutoSize(width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// An aligned panel keeps the side its parent dictates: left and right take only the picture's
// width, top and bottom only its height. Without a picture the size collapses to 0 by 0 at run
// time, but the designer keeps it as it was.
INSTANTIATE_TEST_SUITE_P(
    Aligns, CanAutoSizeTest,
    testing::Values(AutoSizeCase{"None", alNone, false, true, 600, 270},
                    AutoSizeCase{"Left", alLeft, false, true, 600, 22},
                    AutoSizeCase{"Right", alRight, false, true, 600, 22},
                    AutoSizeCase{"Top", alTop, false, true, 11, 270},
                    AutoSizeCase{"Bottom", alBottom, false, true, 11, 270},
                    AutoSizeCase{"Client", alClient, false, true, 11, 22},
                    AutoSizeCase{"Custom", alCustom, false, true, 11, 22},
                    AutoSizeCase{"DesignerWithPicture", alNone, true, true, 600, 270},
                    AutoSizeCase{"DesignerWithoutPicture", alNone, true, false, 11, 22},
                    AutoSizeCase{"RunTimeWithoutPicture", alNone, false, false, 0, 0}),
    RowName());

struct DestCase {
    const char* name;
    bool stretch, center;
    int pictureWidth, pictureHeight;
    TRect dest;
};

class DestRectTest : public testing::TestWithParam<DestCase> {};

TEST_P(DestRectTest, PlacesThePicture) {
    const DestCase& c = GetParam();
    TBoardImage board(nullptr);
    board.SetAutoSize(false);
    board.SetBounds(0, 0, 200, 100);
    board.SetStretch(c.stretch);
    board.SetCenter(c.center);
    SetSolidPicture(board, c.pictureWidth, c.pictureHeight, Grey);
    EXPECT_EQ(board.DestRect(), c.dest);
}

// Centring 50 by 30 in 200 by 100 starts at 150 / 2 = 75 and 70 / 2 = 35. For 51 by 31 the margins
// 149 and 69 halve to 74 and 34, and the right and bottom edges are those plus the picture's size.
// Stretch wins when both flags are set.
INSTANTIATE_TEST_SUITE_P(
    Modes, DestRectTest,
    testing::Values(DestCase{"Stretch", true, false, 50, 30, Rect(0, 0, 200, 100)},
                    DestCase{"StretchBeforeCenter", true, true, 50, 30, Rect(0, 0, 200, 100)},
                    DestCase{"CenterSmaller", false, true, 50, 30, Rect(75, 35, 125, 65)},
                    DestCase{"CenterOddMargins", false, true, 51, 31, Rect(74, 34, 125, 65)},
                    // -5 and -3 halved toward zero.
                    DestCase{"CenterLarger", false, true, 205, 103, Rect(-2, -1, 203, 102)},
                    DestCase{"TopLeft", false, false, 50, 30, Rect(0, 0, 50, 30)},
                    DestCase{"TopLeftLarger", false, false, 205, 103, Rect(0, 0, 205, 103)}),
    RowName());

TEST(BoardImage, PaintDrawsThePictureIntoTheDestination) {
    TBoardImage board(nullptr);
    board.SetAutoSize(false);
    board.SetBounds(0, 0, 200, 100);
    board.SetCenter(true);
    SetSolidPicture(board, 50, 30, 0x00FF0000u);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(0u);
    board.PaintTo(image);
    // The mask drops the top byte, so only the colour channels decide.
    auto isPicture = [&](int x, int y) { return (WordAt(image, x, y) & 0xFFFFFF) == 0xFF0000u; };
    // The picture covers 75 to 124 across and 35 to 64 down, as the right and bottom edges of a
    // rectangle are exclusive. These two probes are opposite corners, and each of the next four
    // lies one pixel beyond a different edge.
    EXPECT_TRUE(isPicture(75, 35));
    EXPECT_TRUE(isPicture(124, 64));
    EXPECT_FALSE(isPicture(74, 35));
    EXPECT_FALSE(isPicture(75, 34));
    EXPECT_FALSE(isPicture(125, 64));
    EXPECT_FALSE(isPicture(124, 65));
}

struct SetterCase {
    const char* name;
    // A getter and setter pair lets one test body serve every boolean property in the table.
    std::function<bool(const TBoardImage&)> get;
    std::function<void(TBoardImage&, bool)> set;
};

class BoardSetterTest : public testing::TestWithParam<SetterCase> {};

// With no graphic the picture rule clears csOpaque, so each run of it
// leaves a trace besides its Invalidate.
TEST_P(BoardSetterTest, RunsThePictureRuleOnlyOnChange) {
    const SetterCase& c = GetParam();
    TCountingBoardImage board(nullptr);
    board.IncludeStyle(csOpaque);
    // The starting value is read, not assumed, so the test holds whatever default a property has.
    const bool current = c.get(board);

    // Writing the same value must neither repaint nor run the picture rule, which would have
    // cleared csOpaque.
    c.set(board, current);
    EXPECT_EQ(board.Invalidates, 0);
    EXPECT_TRUE(board.ControlStyle() & csOpaque);

    c.set(board, !current);
    EXPECT_EQ(c.get(board), !current);
    // Exactly one repaint for one change; a setter that invalidated separately from the picture
    // rule would count twice.
    EXPECT_EQ(board.Invalidates, 1);
    EXPECT_FALSE(board.ControlStyle() & csOpaque);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, BoardSetterTest,
    testing::Values(SetterCase{"Stretch", [](const TBoardImage& b) { return b.Stretch(); },
                               [](TBoardImage& b, bool v) { b.SetStretch(v); }},
                    SetterCase{"Center", [](const TBoardImage& b) { return b.Center(); },
                               [](TBoardImage& b, bool v) { b.SetCenter(v); }},
                    SetterCase{"Scale", [](const TBoardImage& b) { return b.Scale(); },
                               [](TBoardImage& b, bool v) { b.SetScale(v); }},
                    SetterCase{"Transparent", [](const TBoardImage& b) { return b.Transparent(); },
                               [](TBoardImage& b, bool v) { b.SetTransparent(v); }}),
    RowName());

// Records the calls that the tour makes, in order, with their WParam.
class TTourHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    // None of these overrides calls the base, so the tour leaves only the record and starts none
    // of the highlight's normal reactions.
    void CMMouseEnter(TMessage& message) override {
        Calls.push_back("enter " + std::to_string(message.WParam));
    }
    void Click() override { Calls.push_back("click"); }
    void CMMouseLeave(TMessage& message) override {
        Calls.push_back("leave " + std::to_string(message.WParam));
    }
    std::vector<std::string> Calls;
};

TEST(BoardImage, StartTourWithoutFirstDoesNothing) {
    TBoardImage board(nullptr);
    auto* h = new TTourHighlight(&board);
    h->SetParent(&board);
    // Being a child of the board does not make a highlight the first one; until SetFirst is called
    // the message has nothing to act on and returns 0.
    EXPECT_EQ(board.Perform(WM_STARTTOUR, 0, 0), 0);
    EXPECT_TRUE(h->Calls.empty());
}

TEST(BoardImage, StartTourEntersClicksAndLeavesTheFirstHighlight) {
    // Two values show that the tour passes its own WParam on to the enter and leave messages, not
    // a constant.
    for (WPARAM wParam : {WPARAM(0), WPARAM(1)}) {
        TBoardImage board(nullptr);
        // This one is added before the real first highlight, so a tour that simply took the
        // board's first child would be caught.
        auto* other = new TTourHighlight(&board);
        other->SetParent(&board);
        auto* first = new TTourHighlight(&board);
        first->SetParent(&board);
        board.SetFirst(first);

        board.Perform(WM_STARTTOUR, wParam, 0);
        const std::string w = std::to_string(wParam);
        EXPECT_EQ(first->Calls, (std::vector<std::string>{"enter " + w, "click", "leave " + w}));
        EXPECT_TRUE(other->Calls.empty());
    }
}

} // namespace
