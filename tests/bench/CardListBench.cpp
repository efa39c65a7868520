// Listing the cards on a fake PCI tree with 5,000 of the maker's devices:
// the program's start-up list (the card window and the header), a Rescan,
// and the checklist with its own look at the tree. Each should take well
// under a second; before the library kept its listing, every card query
// read the whole tree again and 5,000 devices took minutes.
//
//   build/tests/bench/cardlist_bench

#include "../kobrix/FakePci.h"

#include "SetupCtrls/support/PCIForm.h"
#include "card/CardCheck.h"
#include "template/MainForm.h"
#include "vcl/Application.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kDevices = 5000;

// 5,000 Tavlens with the library's default vendor ID, made once.
const fakepci::Tree& BigTree() {
    static const auto tree = [] {
        auto t = std::make_unique<fakepci::Tree>();
        const std::string resource = fakepci::ResourceText({{0x300, 0x31f, fakepci::kIo}});
        for (int i = 0; i < kDevices; ++i) {
            char slot[32];
            std::snprintf(slot, sizeof slot, "0000:%02x:%02x.%x", i >> 8, (i >> 3) & 0x1f, i & 7);
            t->AddRaw(slot, fakepci::IdText(0xFFFF), fakepci::IdText(0x0C40), resource);
        }
        return t;
    }();
    return *tree;
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The main form made and taken to its first idle moment, where the card
// window and the header get the list.
void BM_StartUpList(benchmark::State& state) {
    fakepci::Env env(BigTree().Root());
    for (auto _ : state) {
        Application->CreateForm(MainForm);
        Application->Idle();
        benchmark::DoNotOptimize(MainForm->SetSup->PCIForm()->PCIMemo->Lines()->Count());
        state.PauseTiming();
        Application->OnIdle = TIdleEvent();
        delete MainForm;
        MainForm = nullptr;
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpList)->Unit(benchmark::kMillisecond);

// Rescan and the checklist on the form as it is after start.
void BM_RescanAndChecklist(benchmark::State& state) {
    fakepci::Env env(BigTree().Root());
    Application->CreateForm(MainForm);
    Application->Idle();
    for (auto _ : state) {
        MainForm->SetSup->Rescan(MainForm);
        const auto lines = CardCheckList(MainForm->SetSup->CardCheckFacts());
        benchmark::DoNotOptimize(lines.size());
    }
    Application->OnIdle = TIdleEvent();
    delete MainForm;
    MainForm = nullptr;
    Settle();
}
BENCHMARK(BM_RescanAndChecklist)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Application->Initialize();
    BigTree();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Finalize();
    return 0;
}
