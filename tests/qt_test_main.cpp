// main() of the test programs that need a QApplication.

#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

int main(int argc, char* argv[])
{
    // Test discovery runs the program at build time with no environment at all;
    // a QApplication would abort without a display, so pick the headless platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt creates this directory (0700) itself and then stays quiet about it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR",
                "/tmp/runtime-" + QByteArray::number(static_cast<qulonglong>(getuid())) + "-tests");
    QApplication Application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
