#include "Offscreen.h"

#include "frame/ErrorMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testsupport::useOffscreenPlatform();
    QApplication app(argc, argv);
    // Errors are told in the program's own words, as the program tells them.
    InstallErrorMessages();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
