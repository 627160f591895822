// The unit and widget tests run in one process with one QApplication on the offscreen platform.
#include "platform/shell/CommandLine.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The media fixtures that `make media` writes into the build folder, unless a run names others.
    if (qgetenv("YARVIK_MEDIA_DIR").isEmpty())
        qputenv("YARVIK_MEDIA_DIR", YARVIK_BINARY_DIR "/media");
    // The arguments as the product keeps them, before Google Test takes its own options out.
    KeepProcessArguments(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
