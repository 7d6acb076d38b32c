#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt's TLS backend, which the test server's TLS sessions use, wants an application object.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
