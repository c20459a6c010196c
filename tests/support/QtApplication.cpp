// The widgets application that every test of a Qt suite runs in (offscreen
// under CTest). Linked as objects, so its registration is never dropped.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "duvka_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
