// What the drawn jumpers look like: the worked drawings pixel by pixel, the
// four orientations, and when a change of orientation swaps the size.

#include "JumperTestSupport.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <memory>
#include <optional>

// A panel of the radio class under a different name: jumpers must not take
// its colour.
class TOtherRadioPanel : public TRadioPanel {
    Q_OBJECT

public:
    // Q_OBJECT gives the subclass a meta-object, and so a Qt class name, of its own. Because the
    // class is declared in a .cpp file, the moc output has to be included at the end of that file.
    explicit TOtherRadioPanel(TComponent* owner) : TRadioPanel(owner) {}
};

namespace {

using cases::PrintTo;

// One pixel to check, counted from the jumper's own top left corner and not from the panel's. The
// colour is compared with what was painted, so a background pixel is written as FaceRGB and not as
// the system colour clBtnFace.
struct Probe {
    int x;
    int y;
    TColor colour;
};

// A fresh radio panel in the button-face colour with jumpers placed away
// from its corner, so that offsets between panel and jumper matter.
class JumperPaint : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with an empty panel. The colour is set
    // explicitly because the drawing checks tell jumper from background by comparing with FaceRGB.
    void SetUp() override {
        panel = std::make_unique<TRadioPanel>(nullptr);
        panel->SetColor(clBtnFace);
    }

    // Creates a jumper with the panel as both owner and parent: the owner frees it, the parent
    // paints it. Callers therefore keep plain pointers and delete nothing. No size is set, so the
    // jumper keeps the one its class gives it, 34 by 18 or 43 by 18.
    template <typename T> T* Add(int left = 5, int top = 7) {
        auto* j = new T(panel.get());
        j->SetParent(panel.get());
        j->SetLeft(left);
        j->SetTop(top);
        return j;
    }

    // Owns the jumpers made by Add, so their pointers hold until the fixture goes away at the end
    // of the test.
    std::unique_ptr<TRadioPanel> panel;
};

// ---------------------------------------------------------------- worked drawings

enum class Kind { Two, Three };

// One worked drawing: how to set the jumper up and what must then be seen. Rectangles are in
// jumper coordinates with right and bottom exclusive, so {1, 1, 33, 17} covers columns 1 to 32 and
// rows 1 to 16.
struct DrawingCase {
    const char* name;
    Kind kind;
    // Applied to two-pin rows only; three-pin rows carry false as a filler.
    bool closed;
    // Applied to three-pin rows only; two-pin rows carry jsOpen as a filler.
    TJumperState state;
    TBorderStyle border;
    TRect drawn;        // bounds of everything that is not background
    TRect blackBounds;  // bounds of the black pixels, empty for none
    TRect maroonBounds; // bounds of the shunt's fill, empty for none
    std::vector<TRect> pins;
    // Left as nullopt when the outer edge has more than one colour, which skips the edge walk.
    // ThreeRightNoBorder needs this: its base ends in gray while its shunt ends in black.
    std::optional<TColor> edge; // colour of every drawn pixel that touches the background
    std::vector<Probe> probes;
    int width = 0; // the class's own width when 0
};
// Yellow pin boxes at the default width of 34, listed from left to right because Blobs sorts that
// way. They lie evenly: 8 columns are free on the left and 34 - 26 = 8 on the right.
const std::vector<TRect> TwoPins{{8, 6, 14, 12}, {20, 6, 26, 12}};
// At width 43 the pins are not evenly spaced. Their centres lie at 10, 21 and 33, so the steps are
// 11 and 12; keep this when changing the numbers.
const std::vector<TRect> ThreePins{{7, 6, 13, 12}, {18, 6, 24, 12}, {30, 6, 36, 12}};

// An open base stays one pixel inside the control, while a shunt reaches its edge. In
// ThreeRightSingle the shunt's outline runs from column 15 to 42 and from row 0 to 17. Its fill,
// one pixel further in, gives {16, 1, 42, 17}, and the base to the left starts at column 1 and row
// 1.
const DrawingCase DrawingCases[] = {
    {"TwoOpenSingle",
     Kind::Two,
     false,
     jsOpen,
     bsSingle,
     {1, 1, 33, 17},
     {1, 1, 33, 17},
     {},
     TwoPins,
     clBlack,
     {// the rounded corners leave the corner pixels to the background
      {0, 0, FaceRGB},  {1, 1, FaceRGB},   {2, 1, FaceRGB}, {1, 2, FaceRGB},  {32, 1, FaceRGB},
      {1, 16, FaceRGB}, {32, 16, FaceRGB}, {2, 2, clBlack}, {3, 1, clBlack},  {1, 3, clBlack},
      {16, 1, clBlack}, {16, 16, clBlack}, {1, 9, clBlack}, {32, 9, clBlack}, {16, 2, clGray},
      {2, 9, clGray},   {5, 9, clGray},    {16, 9, clGray}, {28, 9, clGray},  {16, 15, clGray},
      {33, 9, FaceRGB}, {16, 17, FaceRGB}}},
    {"TwoClosedSingle",
     Kind::Two,
     true,
     jsOpen,
     bsSingle,
     {0, 0, 34, 18},
     {0, 0, 34, 18},
     {1, 1, 33, 17},
     TwoPins,
     clBlack,
     {{0, 0, clBlack},
      {33, 17, clBlack},
      {16, 0, clBlack},
      {0, 9, clBlack},
      {33, 9, clBlack},
      {1, 1, clMaroon},
      {16, 9, clMaroon},
      {32, 16, clMaroon},
      {5, 9, clMaroon}}},
    {"TwoClosedNoBorder",
     Kind::Two,
     true,
     jsOpen,
     bsNone,
     {0, 0, 34, 18},
     {},
     {0, 0, 34, 18},
     TwoPins,
     clMaroon,
     {{0, 0, clMaroon}, {16, 0, clMaroon}, {33, 17, clMaroon}}},
    {"TwoOpenNoBorder",
     Kind::Two,
     false,
     jsOpen,
     bsNone,
     {1, 1, 33, 17},
     {},
     {},
     TwoPins,
     clGray,
     {{1, 1, FaceRGB}, {16, 1, clGray}, {1, 9, clGray}, {32, 9, clGray}, {2, 2, clGray}}},
    {"ThreeRightSingle",
     Kind::Three,
     false,
     jsRight,
     bsSingle,
     {1, 0, 43, 18},
     {1, 0, 43, 18},
     {16, 1, 42, 17},
     ThreePins,
     clBlack,
     {{0, 9, FaceRGB},
      {1, 1, FaceRGB},
      {14, 0, FaceRGB},
      {14, 17, FaceRGB},
      {15, 0, clBlack},
      {15, 9, clBlack},
      {15, 17, clBlack},
      {42, 0, clBlack},
      {42, 17, clBlack},
      {29, 0, clBlack},
      {29, 17, clBlack},
      {1, 9, clBlack},
      {14, 1, clBlack},
      {14, 16, clBlack},
      {14, 9, clGray},
      {5, 9, clGray},
      {16, 1, clMaroon},
      {27, 9, clMaroon},
      {41, 16, clMaroon}}},
    {"ThreeLeftSingle",
     Kind::Three,
     false,
     jsLeft,
     bsSingle,
     {0, 0, 42, 18},
     {0, 0, 42, 18},
     {1, 1, 26, 17},
     ThreePins,
     clBlack,
     {{0, 0, clBlack},
      {0, 17, clBlack},
      {26, 0, clBlack},
      {26, 9, clBlack},
      {26, 17, clBlack},
      {27, 0, FaceRGB},
      {42, 9, FaceRGB},
      {27, 1, clBlack},
      {41, 9, clBlack},
      {27, 9, clGray},
      {38, 9, clGray},
      {1, 1, clMaroon},
      {15, 9, clMaroon},
      {25, 16, clMaroon}}},
    {"ThreeOpenSingle",
     Kind::Three,
     false,
     jsOpen,
     bsSingle,
     {1, 1, 42, 17},
     {1, 1, 42, 17},
     {},
     ThreePins,
     clBlack,
     {{1, 1, FaceRGB},
      {21, 1, clBlack},
      {41, 9, clBlack},
      {1, 9, clBlack},
      {15, 9, clGray},
      {27, 9, clGray}}},
    // The base loses its outline, the shunt keeps its black one.
    {"ThreeRightNoBorder",
     Kind::Three,
     false,
     jsRight,
     bsNone,
     {1, 0, 43, 18},
     {15, 0, 43, 18},
     {16, 1, 42, 17},
     ThreePins,
     std::nullopt,
     {{1, 9, clGray},
      {14, 1, clGray},
      {14, 16, clGray},
      {5, 1, clGray},
      {15, 0, clBlack},
      {15, 9, clBlack},
      {42, 9, clBlack},
      {27, 17, clBlack}}},
    // Wide enough that the pin radius comes from Round(18 / 4), a half,
    // which goes to the even neighbour: r = 4, not 5 (a = 17, x1 = 18).
    {"TwoOpenSingleWide",
     Kind::Two,
     false,
     jsOpen,
     bsSingle,
     {1, 1, 59, 17},
     {1, 1, 59, 17},
     {},
     {{14, 5, 22, 13}, {38, 5, 46, 13}},
     clBlack,
     {{0, 0, FaceRGB},
      {1, 1, FaceRGB},
      {30, 1, clBlack},
      {58, 9, clBlack},
      {13, 9, clGray},
      {22, 9, clGray},
      {37, 9, clGray},
      {46, 9, clGray},
      {17, 4, clGray},
      {42, 13, clGray},
      {14, 9, clYellow},
      {45, 9, clYellow}},
     60},
    {"ThreeOpenNoBorder",
     Kind::Three,
     false,
     jsOpen,
     bsNone,
     {1, 1, 42, 17},
     {},
     {},
     ThreePins,
     clGray,
     {{21, 1, clGray}, {1, 9, clGray}}},
};

class WorkedDrawing : public JumperPaint, public ::testing::WithParamInterface<DrawingCase> {};

// Sets up one row of the table, paints it through the panel and compares from coarse to fine:
// size, bounds per colour, pins, single pixels, then the outline. The last checks compare the
// jumper's own two images with what the panel showed.
TEST_P(WorkedDrawing, MatchesTheDrawingPixelForPixel) {
    const DrawingCase& c = GetParam();
    TJumperControl* jumper = nullptr;
    if (c.kind == Kind::Two) {
        auto* two = Add<TTwoJumper>();
        two->SetClosed(c.closed);
        jumper = two;
    } else {
        auto* three = Add<TThreeJumper>();
        three->SetJumperState(c.state);
        jumper = three;
    }
    // State, border and width are all in place before the first paint, so the picture shows the
    // finished setup and no repaint is involved.
    jumper->SetBorderStyle(c.border);
    if (c.width)
        jumper->SetWidth(c.width);

    const Picture p = PaintedPicture(jumper);
    // This has to stop the test on failure: Picture::At does not check its arguments, so the
    // probes below may only run on a picture of the expected size. The wide row expects 60, the
    // others 34 or 43 by kind.
    ASSERT_EQ(p.W, c.width ? c.width : c.kind == Kind::Two ? 34 : 43);
    ASSERT_EQ(p.H, 18);

    // Together with the probes this pins down the background as well: a stray pixel outside the
    // expected area would widen the bounds.
    EXPECT_EQ(p.BoundsNot(FaceRGB), c.drawn);
    EXPECT_EQ(p.BoundsOf(clBlack), c.blackBounds);
    // Bounds ignore holes, so the yellow pins inside the shunt do not disturb this. For a colour
    // that does not occur BoundsOf answers an empty rectangle, which matches the {} in the table.
    EXPECT_EQ(p.BoundsOf(clMaroon), c.maroonBounds);
    // Compares whole lists, so the number, the place and the order of the pins all count. Two pins
    // that touched would come back as one box and fail.
    EXPECT_EQ(p.Blobs(clYellow), c.pins);
    for (const Probe& probe : c.probes)
        EXPECT_EQ(p.At(probe.x, probe.y), probe.colour)
            << "pixel (" << probe.x << ", " << probe.y << ")";

    // The outline is closed: whatever is drawn meets the background, or the
    // edge of the picture, only through outline pixels.
    if (c.edge) {
        for (int y = 0; y < p.H; ++y)
            for (int x = 0; x < p.W; ++x) {
                // Background pixels are skipped; only drawn pixels are asked whether they lie on
                // the edge.
                if (p.At(x, y) == FaceRGB)
                    continue;
                // The four direct neighbours only. A drawn pixel that meets the background just
                // across a corner does not count as an edge pixel, which matters at the rounded
                // corners.
                const int nx[] = {x - 1, x + 1, x, x};
                const int ny[] = {y, y, y - 1, y + 1};
                bool touches = false;
                // Inside is tested first, so At is not called with a place off the grid. Beyond
                // the picture counts as background: in TwoClosedSingle pixel (0, 9) has a
                // neighbour at x = -1, hence it must have the edge colour.
                for (int k = 0; k < 4; ++k)
                    touches = touches || !p.Inside(nx[k], ny[k]) || p.At(nx[k], ny[k]) == FaceRGB;
                if (touches) {
                    EXPECT_EQ(p.At(x, y), *c.edge) << "edge pixel (" << x << ", " << y << ")";
                }
            }
    }

    // Drawn unturned, so both images hold exactly what the control shows.
    EXPECT_EQ(ReadPicture(jumper->PlainImage()), p);
    EXPECT_EQ(ReadPicture(jumper->TurnedImage()), p);
    EXPECT_TRUE(jumper->Painted());
}

INSTANTIATE_TEST_SUITE_P(Jumpers, WorkedDrawing, ::testing::ValuesIn(DrawingCases), RowName());

// ---------------------------------------------------------------- background and state

enum class ParentKind { RadioPanel, OtherRadioPanel, PlainPanel };

// Which class of panel holds the jumpers, the colour it is given, and the colour the uncovered
// corners must show. The expected value is the painted one, so clBtnFace appears there as FaceRGB.
struct BackgroundCase {
    const char* name;
    ParentKind parent;
    TColor parentColour;
    TColor expected;
};
const BackgroundCase BackgroundCases[] = {
    {"RadioPanelColour", ParentKind::RadioPanel, clAqua, clAqua},
    {"RadioPanelFace", ParentKind::RadioPanel, clBtnFace, FaceRGB},
    {"DescendantPanelIgnored", ParentKind::OtherRadioPanel, clAqua, FaceRGB},
    {"PlainPanelIgnored", ParentKind::PlainPanel, clAqua, FaceRGB},
};

// Does not build on JumperPaint, because each row needs a parent of a different class.
class JumperBackground : public ::testing::TestWithParam<BackgroundCase> {};

// Places both kinds of jumper on the row's parent and looks at pixels that the drawing leaves
// free, which show the colour the jumper took for its background.
TEST_P(JumperBackground, TakesOnlyARadioPanelsColour) {
    const BackgroundCase& c = GetParam();
    std::unique_ptr<TCustomPanel> parent;
    switch (c.parent) {
    case ParentKind::RadioPanel:
        parent = std::make_unique<TRadioPanel>(nullptr);
        break;
    case ParentKind::OtherRadioPanel:
        parent = std::make_unique<TOtherRadioPanel>(nullptr);
        break;
    case ParentKind::PlainPanel:
        parent = std::make_unique<TCustomPanel>(nullptr);
        break;
    }
    parent->SetBounds(0, 0, 120, 80);
    parent->SetColor(c.parentColour);
    auto* two = new TTwoJumper(parent.get());
    two->SetParent(parent.get());
    // The parent is 120 by 80; this jumper covers rows 6 to 23 and the next one rows 40 to 57, so
    // they do not overlap and both are fully painted.
    two->SetBounds(6, 6, 34, 18);
    auto* three = new TThreeJumper(parent.get());
    three->SetParent(parent.get());
    three->SetBounds(6, 40, 43, 18);
    // jsRight keeps column 0 free, as the drawing bounds in ThreeRightSingle show. With jsLeft the
    // shunt would cover (0, 0) and the corners would say nothing about the background.
    three->SetJumperState(jsRight);

    for (TControl* jumper : {static_cast<TControl*>(two), static_cast<TControl*>(three)}) {
        const Picture p = PaintedPicture(jumper);
        // Both left corners, (0, 0) and (0, 17), lie outside the drawn shape.
        EXPECT_EQ(p.At(0, 0), c.expected) << jumper->ClassName().toStdString();
        EXPECT_EQ(p.At(0, p.H - 1), c.expected) << jumper->ClassName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumperBackground, ::testing::ValuesIn(BackgroundCases),
                         RowName());

// Paints the panel with all jumpers enabled, disables them and paints again. The comparison covers
// the whole image, so a grayed pin or a changed background would both show.
TEST_F(JumperPaint, DisabledJumpersLookTheSame) {
    auto* two = Add<TTwoJumper>(5, 5);
    auto* closed = Add<TTwoJumper>(5, 30);
    closed->SetClosed(true);
    auto* three = Add<TThreeJumper>(60, 5);
    three->SetJumperState(jsLeft);
    const TControl* jumpers[] = {two, closed, three};
    const QImage before = PaintControl(panel.get());
    // Were nothing drawn, both pictures would be the panel's face and alike:
    // each jumper shows more than one colour, not all of them the face.
    for (const TControl* c : jumpers) {
        // Two of the three share a class name, so the top position, 5 or 30, tells them apart in a
        // failure message.
        SCOPED_TRACE(c->ClassName().toStdString() + " at " + std::to_string(c->Top()));
        const Picture drawn = ReadPicture(before, c->BoundsRect());
        EXPECT_GE(std::set<TColor>(drawn.px.begin(), drawn.px.end()).size(), 2u);
        EXPECT_FALSE(drawn.BoundsNot(FaceRGB).IsEmpty());
    }
    for (TControl* c : {static_cast<TControl*>(two), static_cast<TControl*>(closed),
                        static_cast<TControl*>(three)})
        c->SetEnabled(false);
    EXPECT_EQ(PaintControl(panel.get()), before);
}

// Colours come from the properties, not from fixed values.
TEST_F(JumperPaint, DrawsInItsOwnColours) {
    // The three colours set here differ from the gray, maroon and yellow the worked drawings show,
    // so a fixed colour left in the drawing code would stand out.
    auto* three = Add<TThreeJumper>();
    three->SetJumperState(jsLeft);
    three->SetBaseColor(clNavy);
    three->SetJumperColor(clGreen);
    three->SetPinColor(clWhite);
    const Picture p = PaintedPicture(three);
    // In ThreeLeftSingle (27, 9) lies on the base and (15, 9) on the shunt, so these two pixels
    // sample one colour each.
    EXPECT_EQ(p.At(27, 9), clNavy);
    EXPECT_EQ(p.At(15, 9), clGreen);
    EXPECT_EQ(p.Blobs(clWhite), ThreePins);
    // The former colours must be gone entirely, not just at the sampled pixels.
    EXPECT_TRUE(p.BoundsOf(clGray).IsEmpty());
    EXPECT_TRUE(p.BoundsOf(clMaroon).IsEmpty());
    EXPECT_TRUE(p.BoundsOf(clYellow).IsEmpty());
}

// ---------------------------------------------------------------- orientations

struct StateCase {
    const char* name;
    Kind kind;
    bool closed;
    TJumperState state;
};
// Combined with the four orientations below, these five states make 20 tests.
const StateCase StateCases[] = {
    {"TwoOpen", Kind::Two, false, jsOpen},       {"TwoClosed", Kind::Two, true, jsOpen},
    {"ThreeOpen", Kind::Three, false, jsOpen},   {"ThreeLeft", Kind::Three, false, jsLeft},
    {"ThreeRight", Kind::Three, false, jsRight},
};

struct TurnCase {
    TOrientationType orientation;
    const char* name;
};
const TurnCase TurnCases[] = {{otUp, "Up"}, {otDown, "Down"}, {otLeft, "Left"}, {otRight, "Right"}};

// Where plain pixel (x, y) of a W by H picture lands.
TPoint Turned(TOrientationType o, int W, int H, int x, int y) {
    // For a 34 by 18 picture the corner (0, 0) goes to (33, 17) for otDown, to (0, 33) for otLeft
    // and to (17, 0) for otRight. So otLeft is a quarter turn anticlockwise and otRight a
    // clockwise one. W and H are the plain sizes, also for the upright cases.
    switch (o) {
    case otUp:
        return Point(x, y);
    case otDown:
        return Point(W - 1 - x, H - 1 - y);
    case otLeft:
        return Point(y, W - 1 - x);
    case otRight:
        return Point(H - 1 - y, x);
    }
    return Point(-1, -1);
}

class JumperTurn : public JumperPaint,
                   public ::testing::WithParamInterface<std::tuple<StateCase, TurnCase>> {
protected:
    // Sets only the state and leaves orientation and size alone, so the same call gives both the
    // unturned reference and the jumper to be turned.
    TJumperControl* Make(const StateCase& c, int left, int top) {
        if (c.kind == Kind::Two) {
            auto* two = Add<TTwoJumper>(left, top);
            two->SetClosed(c.closed);
            return two;
        }
        auto* three = Add<TThreeJumper>(left, top);
        three->SetJumperState(c.state);
        return three;
    }
};

// Paints an unturned and a turned jumper of the same state in one image, then checks for each
// plain pixel that it appears at the place Turned gives.
TEST_P(JumperTurn, TurnsThePlainPicture) {
    const auto& [c, turn] = GetParam();
    TJumperControl* reference = Make(c, 5, 5);
    TJumperControl* jumper = Make(c, 70, 5);
    // Taken before the orientation changes, so these are the plain sizes that Turned and the loops
    // below need.
    const int W = jumper->Width(), H = jumper->Height();
    // Set up as a stored layout does: the size already fits the orientation.
    jumper->SetOrientation(turn.orientation);
    if (!TJumperControl::IsHorizontal(turn.orientation))
        jumper->SetBounds(jumper->Left(), jumper->Top(), H, W);

    // This is the jumper's first paint. Orientation and size were both set before it, so no swap
    // may follow.
    const QImage image = PaintControl(panel.get());
    const Picture plain = ReadPicture(image, reference->BoundsRect());
    const Picture turned = ReadPicture(image, jumper->BoundsRect());
    const bool horizontal = TJumperControl::IsHorizontal(turn.orientation);
    // Guards the loops: with other sizes the turned places could lie outside the picture. A 34 by
    // 18 jumper must read as 18 by 34 when vertical.
    ASSERT_EQ(turned.W, horizontal ? W : H);
    ASSERT_EQ(turned.H, horizontal ? H : W);

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const TPoint t = Turned(turn.orientation, W, H, x, y);
            ASSERT_EQ(turned.At(t.X, t.Y), plain.At(x, y))
                << "plain pixel (" << x << ", " << y << ")";
        }
    EXPECT_EQ(ReadPicture(jumper->PlainImage()), plain);
    EXPECT_EQ(ReadPicture(jumper->TurnedImage()), turned);
    EXPECT_EQ(jumper->Width(), turned.W) << "a stored orientation never swaps the size";
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumperTurn,
                         ::testing::Combine(::testing::ValuesIn(StateCases),
                                            ::testing::ValuesIn(TurnCases)),
                         RowName());

// Where the pins and the shunt end up, stated outright rather than through
// the turning rule.
struct LandingCase {
    const char* name;
    TOrientationType orientation;
    // Sorted as Blobs does it, by left edge and then by top. In a vertical jumper both left edges
    // are 6, so the top decides.
    std::vector<TRect> twoPins; // pins of an open two-pin jumper
    char leftShunt;             // side of a jsLeft shunt: l, r, t, b
    char rightShunt;            // side of a jsRight shunt
};
// For otLeft the plain pin {8, 6, 14, 12} lands on {6, 20, 12, 26} and becomes the second entry.
// The pins lie symmetrically, so otLeft and otRight share one list; only the sides of the shunt
// tell these two turns apart.
const LandingCase LandingCases[] = {
    {"Up", otUp, {{8, 6, 14, 12}, {20, 6, 26, 12}}, 'l', 'r'},
    {"Down", otDown, {{8, 6, 14, 12}, {20, 6, 26, 12}}, 'r', 'l'},
    {"Left", otLeft, {{6, 8, 12, 14}, {6, 20, 12, 26}}, 'b', 't'},
    {"Right", otRight, {{6, 8, 12, 14}, {6, 20, 12, 26}}, 't', 'b'},
};

class JumperLanding : public JumperPaint, public ::testing::WithParamInterface<LandingCase> {};

// Compares twice the shunt's centre with the full length, which avoids halves. At width 43 a
// jsLeft fill from 1 to 26 gives 27 < 43 and so 'l'; a jsRight fill from 16 to 42 gives 58 and so
// 'r'. The longer side of the picture decides which axis is looked at.
char SideOf(const TRect& shunt, const Picture& p) {
    const int cx2 = shunt.Left + shunt.Right, cy2 = shunt.Top + shunt.Bottom;
    if (p.W > p.H)
        return cx2 < p.W ? 'l' : 'r';
    return cy2 < p.H ? 't' : 'b';
}

TEST_P(JumperLanding, PinsAndShuntLandWhereExpected) {
    const LandingCase& c = GetParam();
    const bool horizontal = TJumperControl::IsHorizontal(c.orientation);
    // Sets the orientation first and exchanges the sides by hand. Height and Width still hold the
    // plain values at that point, because the setter leaves the size alone and nothing has been
    // painted yet.
    auto place = [&](TJumperControl* j) {
        j->SetOrientation(c.orientation);
        if (!horizontal)
            j->SetBounds(j->Left(), j->Top(), j->Height(), j->Width());
    };
    auto* two = Add<TTwoJumper>(5, 5);
    place(two);
    auto* left = Add<TThreeJumper>(60, 5);
    left->SetJumperState(jsLeft);
    place(left);
    auto* right = Add<TThreeJumper>(120, 5);
    right->SetJumperState(jsRight);
    place(right);

    const QImage image = PaintControl(panel.get());
    EXPECT_EQ(ReadPicture(image, two->BoundsRect()).Blobs(clYellow), c.twoPins);
    const Picture l = ReadPicture(image, left->BoundsRect());
    const Picture r = ReadPicture(image, right->BoundsRect());
    EXPECT_EQ(SideOf(l.BoundsOf(clMaroon), l), c.leftShunt);
    EXPECT_EQ(SideOf(r.BoundsOf(clMaroon), r), c.rightShunt);
    // The pins stay visible on top of the shunt, so a closed jumper still shows all three.
    EXPECT_EQ(l.Blobs(clYellow).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumperLanding, ::testing::ValuesIn(LandingCases), RowName());

// ---------------------------------------------------------------- size swap

struct SwapCase {
    const char* name;
    Kind kind;
    int width, height;      // as created or stored
    TOrientationType start; // set before the first paint, as a layout does
    bool paintFirst;        // shown once before the changes
    std::vector<TOrientationType> changes;
    int widthAfter, heightAfter; // after the next paint
};
// What counts is the number of axis changes since the last paint. otUp to otLeft to otUp is two
// and cancels out; otLeft, otUp, otRight is three and swaps. A half turn adds none, so otLeft
// followed by otRight counts once. Without a paint beforehand nothing swaps.
const SwapCase SwapCases[] = {
    {"QuarterTurnAfterShown", Kind::Two, 34, 18, otUp, true, {otLeft}, 18, 34},
    {"QuarterTurnClockwise", Kind::Two, 34, 18, otUp, true, {otRight}, 18, 34},
    {"HalfTurnKeepsSize", Kind::Two, 34, 18, otUp, true, {otDown}, 34, 18},
    {"VerticalHalfTurnKeepsSize", Kind::Two, 18, 34, otLeft, true, {otRight}, 18, 34},
    {"BeforeFirstPaintNeverSwaps", Kind::Two, 34, 18, otUp, false, {otLeft}, 34, 18},
    {"StoredVerticalKeepsItsSize", Kind::Two, 18, 34, otLeft, false, {}, 18, 34},
    {"StoredVerticalTurnedUpright", Kind::Two, 18, 34, otLeft, true, {otUp}, 34, 18},
    {"AxisChangeAndBackCancels", Kind::Two, 34, 18, otUp, true, {otLeft, otUp}, 34, 18},
    {"AxisChangeAndHalfTurnBackCancels", Kind::Two, 34, 18, otUp, true, {otLeft, otDown}, 34, 18},
    {"AxisChangeThenSameAxisSwapsOnce", Kind::Two, 34, 18, otUp, true, {otLeft, otRight}, 18, 34},
    {"ThreeAxisChangesSwap", Kind::Two, 34, 18, otUp, true, {otLeft, otUp, otRight}, 18, 34},
    {"SameValueIsNoChange", Kind::Two, 34, 18, otUp, true, {otUp}, 34, 18},
    {"ThreePinQuarterTurn", Kind::Three, 43, 18, otUp, true, {otRight}, 18, 43},
    {"ThreePinPairCancels", Kind::Three, 43, 18, otUp, true, {otRight, otDown}, 43, 18},
};

class JumperSwap : public JumperPaint, public ::testing::WithParamInterface<SwapCase> {};

// Applies the changes without painting, checks that the size has not moved, then paints twice: the
// first paint carries out a pending swap, the second shows the settled result.
TEST_P(JumperSwap, SwapsAtTheNextPaintOnlyWhenTheAxisChanged) {
    const SwapCase& c = GetParam();
    TJumperControl* jumper = c.kind == Kind::Two
                                 ? static_cast<TJumperControl*>(Add<TTwoJumper>())
                                 : static_cast<TJumperControl*>(Add<TThreeJumper>());
    // Size and starting orientation come before any paint, the way a layout restores them, so the
    // start itself cannot cause a swap.
    jumper->SetBounds(jumper->Left(), jumper->Top(), c.width, c.height);
    jumper->SetOrientation(c.start);
    if (c.paintFirst)
        PaintControl(panel.get());
    for (TOrientationType o : c.changes)
        jumper->SetOrientation(o);
    EXPECT_EQ(jumper->Width(), c.width) << "the setter never resizes";
    EXPECT_EQ(jumper->Height(), c.height) << "the setter never resizes";

    // The swap happens inside this paint, so its picture is not examined; only the size and the
    // cleared flag are.
    PaintControl(panel.get());
    EXPECT_EQ(jumper->Width(), c.widthAfter);
    EXPECT_EQ(jumper->Height(), c.heightAfter);
    EXPECT_FALSE(jumper->SwapPending());

    // The repaint that follows the swap draws at the new size, and the size
    // then stays.
    const Picture settled = PaintedPicture(jumper);
    EXPECT_EQ(jumper->Width(), c.widthAfter);
    EXPECT_EQ(jumper->Height(), c.heightAfter);
    EXPECT_EQ(jumper->TurnedImage()->Width(), c.widthAfter);
    EXPECT_EQ(jumper->TurnedImage()->Height(), c.heightAfter);
    // 0xFF00FF is the colour PaintControl fills the image with. It reads the same with red and
    // blue exchanged, so it can be compared directly with the converted pixels.
    EXPECT_TRUE(settled.BoundsOf(0xFF00FF).IsEmpty()) << "part of the control left unpainted";
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumperSwap, ::testing::ValuesIn(SwapCases), RowName());

// Turned upright and back again, with a paint in between each time.
TEST_F(JumperPaint, QuarterTurnAndBackRestoresTheSizeAndPicture) {
    auto* jumper = Add<TTwoJumper>();
    // Kept from before any turn, to be compared at the very end.
    const Picture upright = PaintedPicture(jumper);
    auto* reference = Add<TTwoJumper>(80, 5);
    reference->SetOrientation(otLeft);
    // Given its final size before its first paint, so it shows what a stored vertical jumper looks
    // like without having gone through a swap.
    reference->SetBounds(80, 5, 18, 34);

    jumper->SetOrientation(otLeft);
    // Carries out the swap; the pictures compared below come from later paints at the new size.
    PaintControl(panel.get());
    ASSERT_EQ(jumper->Width(), 18);
    ASSERT_EQ(jumper->Height(), 34);
    EXPECT_EQ(PaintedPicture(jumper), PaintedPicture(reference));

    jumper->SetOrientation(otUp);
    PaintControl(panel.get());
    ASSERT_EQ(jumper->Width(), 34);
    ASSERT_EQ(jumper->Height(), 18);
    // Pictures compare by size and by every pixel, so this shows that the two turns left no trace
    // in the drawing.
    EXPECT_EQ(PaintedPicture(jumper), upright);
}

} // namespace

#include "JumperPaintTests.moc"
