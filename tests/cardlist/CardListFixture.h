#pragma once

// The main form as the program makes it, on a PCI tree that each test makes
// for itself, for the installed-card list and the checklist tests.

#include "../kobrix/FakePci.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "SetupCtrls/support/PCIForm.h"
#include "template/MainForm.h"
#include "vcl/Application.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace cardlist {

using fakepci::Bar;
using fakepci::kIo;
using fakepci::kMem32;
using fakepci::kMem64;
using fakepci::Tree;

constexpr uint16_t kMaker = 0x1f0e;
constexpr const char* kMakerText = "1f0e";
constexpr uint16_t kTavlen = 0x0C40;
constexpr uint16_t kOtherModel = 0x0C41;

inline const std::vector<Bar> IoAt(uint64_t base) {
    return {Bar{base, base + 0x1f, kIo}};
}

inline void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The main form as the program makes it, with a tree in place before the
// first idle moment (the library reads the tree when it is asked).
class CardList : public testing::Test {
protected:
    // A problem reported in a box is a failure here (and a real box would
    // wait for a person); a box that only informs (where a saved sheet
    // went) is answered.
    void SetUp() override {
        Application->MessageBoxHook = [](const String& text, const String& caption, int flags) {
            if ((flags & 0xF0) != MB_ICONINFORMATION)
                ADD_FAILURE() << "message box " << caption.toStdString() << ": "
                              << text.toStdString();
            return IDOK;
        };
    }
    void TearDown() override {
        Destroy();
        Application->MessageBoxHook = nullptr;
    }

    // `before` changes the form between its creation and the first idle.
    void Start(const std::function<void(TMainForm*)>& before = {}) {
        env.emplace(root ? *root : tree.Root(), vendor);
        Application->CreateForm(MainForm);
        form = MainForm;
        if (before)
            before(form);
        form->Show();
        Settle();
        Application->Idle();
        ASSERT_NE(form->SetSup->HeaderLabel(), nullptr) << "the first idle moment never came";
    }

    void Destroy() {
        Application->OnIdle = TIdleEvent();
        delete form;
        form = nullptr;
        MainForm = nullptr;
        Settle();
        env.reset();
    }

    TPCIForm* List() const { return form->SetSup->PCIForm(); }

    // What the memo shows, one screen line per element.
    static QStringList Shown(TMemo* memo) {
        auto* edit = qobject_cast<QPlainTextEdit*>(memo->Handle());
        return edit ? edit->toPlainText().split(u'\n') : QStringList{"<no widget>"};
    }

    TMenuItem* DisplayItem() const {
        return qobject_cast<TMenuItem*>(form->File1->FindComponent(QStringLiteral("DisplayPCI")));
    }

public:
    // The table rows set these up before Start.
    Tree tree;
    // Another tree than `tree`, and the vendor ID the library is told.
    std::optional<std::filesystem::path> root;
    const char* vendor = kMakerText;
    std::optional<fakepci::Env> env;
    TMainForm* form = nullptr;
};

} // namespace cardlist
