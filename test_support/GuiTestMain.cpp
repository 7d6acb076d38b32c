#include <QGuiApplication>

#include <gtest/gtest.h>

// gtest main for logic that draws (pages, fonts, pictures) without a widget: one QGuiApplication
// for the whole run, on the offscreen platform when there is no display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
