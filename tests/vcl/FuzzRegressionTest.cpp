// Inputs that the layout fuzzer turned up, one row per fault. Each layout is
// read into a fresh form, which is then freed; the faults were memory
// errors, so the sanitizer build is where a regression shows first.

#include "common/CaseNames.h"
#include "vcl/Forms.h"
#include "vcl/LayoutReader.h"
#include "vcl/Menus.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

struct FuzzCase {
    const char* name;
    const char* layout;
    bool makeWindow; // the menu is then attached to the window's menu bar
};

// The form frees its own main menu among its components and used to detach
// the menu from the window afterwards, through the freed menu.
constexpr const char* FormOwningItsMenu = R"(object Form1: TForm
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
      end
    end
  end
end
)";

const FuzzCase Cases[] = {
    {"MenuOwnedByTheFormWithoutWindow", FormOwningItsMenu, false},
    {"MenuOwnedByTheFormWithWindow", FormOwningItsMenu, true},
};

class FuzzRegression : public testing::TestWithParam<FuzzCase> {};

TEST_P(FuzzRegression, FormReadsAndFreesCleanly) {
    const FuzzCase& c = GetParam();
    auto* form = new TForm(nullptr);
    ASSERT_NO_THROW(ReadComponentFromText(form, QByteArray(c.layout)));
    QPointer<TComponent> menu = form->FindComponent(QStringLiteral("MainMenu1"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(form->Menu(), menu.data());
    if (c.makeWindow)
        form->HandleNeeded();

    delete form;
    EXPECT_TRUE(menu.isNull());
}

INSTANTIATE_TEST_SUITE_P(LayoutFuzzer, FuzzRegression, testing::ValuesIn(Cases), RowName());

} // namespace
