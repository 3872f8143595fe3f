#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace tunedex::testing {

// Widget tests need one application for the whole program; it lives until the end.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        static int argc = 1;
        static char name[] = "dialog_test";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    }
};

}  // namespace tunedex::testing
