// The end-to-end tests drive the real program from outside; this process
// opens no window of its own. Its application runs on the offscreen
// platform, asked for on the command line rather than in the environment
// that the program under test inherits: it only reads the main form's stored
// layout (for the rings' places), runs the tool processes and waits for them.

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("E2E_PCI_TREE")) {
        fprintf(stderr, "e2e_tests needs an X display and a card tree; run it through "
                        "tests/e2e/run_e2e.sh\n");
        return 1;
    }
    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    args.push_back(platformOption);
    args.push_back(offscreen);
    int appArgc = int(args.size());
    args.push_back(nullptr);
    QApplication app(appArgc, args.data());
    const int status = RUN_ALL_TESTS();
    // CTest runs this program in parts by filter: a part whose filter no
    // longer matches any test must not pass having tested nothing.
    if (status == 0 && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        fprintf(stderr, "e2e_tests: no test matches the filter\n");
        return 1;
    }
    return status;
}
