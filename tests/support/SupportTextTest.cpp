// The texts of the support component: the help document (RTF), the
// technical-support text and the header caption, for the main form's stored
// values and for the variations a board's form may choose.

#include "SupportFixture.h"

#include "SetupCtrls/support/SetupSupporter.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

// The help document as the main form's values make it, stored in full.
const String& StoredHelpDocument() {
    static const String stored = [] {
        QFile file(QStringLiteral(HELP_DOCUMENT_PATH));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << HELP_DOCUMENT_PATH;
        return String::fromLatin1(file.readAll());
    }();
    return stored;
}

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

// The component as the stored layout makes it shows the stored document, and
// the same support text as the stand-alone one of the cases below (whose
// document the AsStored case compares with the stored one). A change to
// the text is one edit in the program: this test then writes the new
// document beside itself, to be copied over the stored one.
TEST_F(SupportTest, TheMainFormsComponentMakesTheStoredHelpDocument) {
    const String made = setSup->HelpDocument();
    std::string where;
    if (made != StoredHelpDocument()) {
        QFile out(QDir::current().absoluteFilePath(QStringLiteral("HelpDocument.rtf")));
        if (out.open(QIODevice::WriteOnly) && out.write(made.toLatin1()) == made.size())
            where = "the program's document is written to " + out.fileName().toStdString() +
                    ", to be copied over " HELP_DOCUMENT_PATH " if the change is meant";
    }
    EXPECT_EQ(made, StoredHelpDocument()) << where;
    EXPECT_EQ(Supporter().setSup.SupportText(), setSup->SupportText());
}

TEST_P(HelpDocument, IsBuiltPieceByPiece) {
    Supporter s;
    GetParam().change(s.setSup);
    EXPECT_EQ(s.setSup.HelpDocument(), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Variations, HelpDocument,
    testing::Values(
        DocumentCase{"AsStored", [](TSetupSupporter&) {}, [] { return StoredHelpDocument(); }},
        DocumentCase{"SinglePort", [](TSetupSupporter& s) { s.SetMultiPort(false); },
                     [] { return Without(StoredHelpDocument(), NoteParagraph); }},
        DocumentCase{"NoSeries", [](TSetupSupporter& s) { s.SetbSeries(false); },
                     [] {
                         return Replaced(StoredHelpDocument(), "Tavlen Series Settings",
                                         "Tavlen Settings");
                     }},
        // Every mention of the card follows the choice, the heading and both
        // places in the card-list paragraph.
        DocumentCase{"SecondCardName",
                     [](TSetupSupporter& s) {
                         s.SetCardNameB("Ovra");
                         s.SetUseCardNameB(true);
                     },
                     [] { return Replaced(StoredHelpDocument(), "Tavlen", "Ovra"); }},
        DocumentCase{"SecondNameNotChosen", [](TSetupSupporter& s) { s.SetCardNameB("Ovra"); },
                     [] { return StoredHelpDocument(); }},
        DocumentCase{"NoCardStringHandler",
                     [](TSetupSupporter& s) { s.SetOnGetCardString(TPCIEvent()); },
                     [] { return Without(StoredHelpDocument(), CardListParagraph); }},
        DocumentCase{"Minimal",
                     [](TSetupSupporter& s) {
                         s.SetMultiPort(false);
                         s.SetbSeries(false);
                         s.SetCardNameB("Ovra");
                         s.SetUseCardNameB(true);
                         s.SetOnGetCardString(TPCIEvent());
                     },
                     [] {
                         String d = Without(StoredHelpDocument(), NoteParagraph);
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
