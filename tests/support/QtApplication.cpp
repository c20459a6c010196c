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
    // Left to the process's end, as the library's own application object is:
    // destroyed at exit, it deletes the pointing device Qt makes once windows
    // have been shown after its own teardown, and crashes.
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
  }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
