// The end-to-end tests drive the real program from outside; this process
// opens no window of its own. The core application object only runs the
// tool processes and waits for them.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fprintf(stderr, "e2e_tests needs an X display; run it through tests/e2e/run_e2e.sh\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
