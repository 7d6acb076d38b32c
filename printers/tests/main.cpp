#include "platform/print/SpoolerPrinter.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The spooler printers draw through Qt's printing, which needs a GUI application and the page-job
// opener the program installs at start-up; tests draw offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallSpoolerPrinter();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
