// The texts of the support component: the help document (RTF), the
// technical-support text and the header caption, for the main form's stored
// values and for the variations a board's form may choose.

#include "SupportFixture.h"

#include "SetupCtrls/support/SetupSupporter.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

// The help document as the main form's values make it, written out in full.
const String MainFormHelpDocument = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
    "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\cf0\r\n"
    "\\fs32 {\\b Morvik Tavlen Series Settings Program}\\fs24\r\n"
    "\\par\\par This program will help you configure the option jumpers and settings associated "
    "with this product. You should have the product in-hand when first using this program.\r\n"
    "\\par\\par {\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
    "switches.\r\n"
    "\\par\\par {\\cf2\\fs24\\b Blue circles} are informational only. They provide information "
    "on standard and optional features of the product family.\r\n"
    "\\par\\par {\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that "
    "require actually controlling the hardware device. Run this settings program again once "
    "the card is installed. Repeat the {\\cf1 setup circles} (using the same settings) to "
    "configure this program, then perform the {\\cf3 calibration circles}.\r\n"
    "\\par\\par Mouse over the highlight circles to see configuration or information popups for "
    "{\\cf1 setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make "
    "its popup remain on-screen. You can have all or as many of these popups onscreen at the "
    "same time as you desire.\r\n"
    "\\par\\par {\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  "
    "the configuration options for each port are handled identically; this program only shows "
    "the setup once, but you need to perform this setup for each group of options on your "
    "device.\r\n"
    "\\par\\par To see a list of Tavlen cards installed, click \"Display Tavlen Cards "
    "Installed\" under the File menu."
    "}");

const String NoteParagraph = QStringLiteral(
    "\r\n\\par\\par {\\fs32\\b Note:} Make sure to set the jumpers for each option group "
    "\\emdash  the configuration options for each port are handled identically; this program "
    "only shows the setup once, but you need to perform this setup for each group of options "
    "on your device.");

const String CardListParagraph =
    QStringLiteral("\r\n\\par\\par To see a list of Tavlen cards installed, click \"Display "
                   "Tavlen Cards Installed\" under the File menu.");

String Without(String text, const String& piece) {
    EXPECT_EQ(text.count(piece), 1) << "the piece to take out must be there once";
    return text.remove(piece);
}

String Replaced(String text, const String& from, const String& to) {
    EXPECT_TRUE(text.contains(from));
    return text.replace(from, to);
}

// A component with the main form's stored values, standing alone so that a
// case can change any of them.
struct Supporter {
    Supporter() : setSup(nullptr) {
        setSup.SetCompanyName("Morvik");
        setSup.SetCardNameA("Tavlen");
        setSup.SetCardNameB("Tavlen");
        setSup.SetCallHow("between 8 am and 5 pm Pacific Time at 1-800-555-0147");
        setSup.SetMultiPort(true);
        setSup.SetOnGetCardString(
            TPCIEvent(&setSup, [](TObject*, int) { return QStringLiteral("Tavlen"); }));
    }
    TSetupSupporter setSup;
};

struct DocumentCase {
    const char* name;
    std::function<void(TSetupSupporter&)> change;
    std::function<String()> expected;
};

class HelpDocument : public testing::TestWithParam<DocumentCase> {};

} // namespace

TEST_F(SupportTest, TheMainFormsComponentKeepsItsStoredValuesAndMakesTheFullHelpDocument) {
    TSetupSupporter* s = form->SetSup;
    EXPECT_EQ(s->CompanyName(), "Morvik");
    EXPECT_EQ(s->CardNameA(), "Tavlen");
    EXPECT_EQ(s->CardNameB(), "Tavlen");
    EXPECT_FALSE(s->UseCardNameB());
    EXPECT_TRUE(s->MultiPort());
    EXPECT_EQ(s->Channels(), 8);
    EXPECT_TRUE(s->ChangeButtons());
    EXPECT_TRUE(s->bSeries());
    EXPECT_TRUE(s->OnGetCardString());
    EXPECT_FALSE(s->OnBeginCalib());
    EXPECT_FALSE(s->OnGetCalibString());
    EXPECT_FALSE(s->OnStartButtonClick());
    EXPECT_FALSE(s->OnStopButtonClick());
    EXPECT_EQ(s->HelpDocument(), MainFormHelpDocument);
}

TEST_P(HelpDocument, IsBuiltPieceByPiece) {
    Supporter s;
    GetParam().change(s.setSup);
    EXPECT_EQ(s.setSup.HelpDocument(), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Variations, HelpDocument,
    testing::Values(
        DocumentCase{"AsStored", [](TSetupSupporter&) {}, [] { return MainFormHelpDocument; }},
        DocumentCase{"SinglePort", [](TSetupSupporter& s) { s.SetMultiPort(false); },
                     [] { return Without(MainFormHelpDocument, NoteParagraph); }},
        DocumentCase{"NoSeries", [](TSetupSupporter& s) { s.SetbSeries(false); },
                     [] {
                         return Replaced(MainFormHelpDocument, "Tavlen Series Settings",
                                         "Tavlen Settings");
                     }},
        // Every mention of the card follows the choice, the heading and both
        // places in the card-list paragraph.
        DocumentCase{"SecondCardName",
                     [](TSetupSupporter& s) {
                         s.SetCardNameB("Ovra");
                         s.SetUseCardNameB(true);
                     },
                     [] { return Replaced(MainFormHelpDocument, "Tavlen", "Ovra"); }},
        DocumentCase{"SecondNameNotChosen", [](TSetupSupporter& s) { s.SetCardNameB("Ovra"); },
                     [] { return MainFormHelpDocument; }},
        DocumentCase{"NoCardStringHandler",
                     [](TSetupSupporter& s) { s.SetOnGetCardString(TPCIEvent()); },
                     [] { return Without(MainFormHelpDocument, CardListParagraph); }},
        DocumentCase{"Minimal",
                     [](TSetupSupporter& s) {
                         s.SetMultiPort(false);
                         s.SetbSeries(false);
                         s.SetCardNameB("Ovra");
                         s.SetUseCardNameB(true);
                         s.SetOnGetCardString(TPCIEvent());
                     },
                     [] {
                         String d = Without(MainFormHelpDocument, NoteParagraph);
                         d = Without(d, CardListParagraph);
                         return Replaced(d, "Morvik Tavlen Series Settings",
                                         "Morvik Ovra Settings");
                     }}),
    RowName());

TEST(SupportText, NamesTheMakerTwiceAndSaysWhenToCall) {
    Supporter s;
    EXPECT_EQ(s.setSup.SupportText(),
              "There are several ways to get technical support. First and fastest is to skim "
              "the relevant sections of the manual. However, some questions require personal "
              "assistance, and Morvik stands ready to provide that help. You can call us between "
              "8 am and 5 pm Pacific Time at 1-800-555-0147 for any of your product "
              "questions.\r\n\r\nIn order to provide the best and fastest support possible, we "
              "ask that you be at your computer when you call, and have the Morvik product "
              "manual and Software Master CD at hand.");
    s.setSup.SetCompanyName("Ovra Labs");
    s.setSup.SetCallHow("any time");
    const String text = s.setSup.SupportText();
    EXPECT_EQ(text.count("Ovra Labs"), 2);
    EXPECT_FALSE(text.contains("Morvik"));
    EXPECT_TRUE(text.contains("You can call us any time for any"));
}

TEST(HeaderCaption, FollowsTheSeriesWordsAndWhetherACardWasFound) {
    struct Case {
        bool series;
        bool secondName;
        bool found;
        const char* caption;
    };
    const Case cases[] = {
        {true, false, true, "Tavlen Series Settings Program"},
        {true, false, false, "No Tavlen Series Card Found"},
        {false, false, true, "Tavlen Settings Program"},
        {false, false, false, "No Tavlen Found"},
        {true, true, true, "Ovra Series Settings Program"},
        {false, true, false, "No Ovra Found"},
    };
    for (const Case& c : cases) {
        Supporter s;
        s.setSup.SetbSeries(c.series);
        s.setSup.SetCardNameB("Ovra");
        s.setSup.SetUseCardNameB(c.secondName);
        EXPECT_EQ(s.setSup.HeaderCaption(c.found), c.caption)
            << "bSeries " << c.series << ", UseCardNameB " << c.secondName << ", found " << c.found;
    }
}
