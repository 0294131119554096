#include <gtest/gtest.h>

#include <memory>

#include "testapplication.h"

namespace {
TestApplication* application = nullptr;
}

TestApplication& testApp() { return *application; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests must work without any display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  TestApplication app(argc, argv);
  application = &app;
  return RUN_ALL_TESTS();
}
