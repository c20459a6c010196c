#pragma once
#include <gtest/gtest.h>

#include "platform/ui/application/Application.h"
#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::ui::test {

// Every screen test starts in Portuguese, with the application object made
// and no exception hook installed.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Application::Instance().SetOnException({});
    LanguageDispatcher::Main().SetActiveLanguage(Portuguese);
  }
  ~UiTest() override {
    Application::Instance().SetOnException({});
    LanguageDispatcher::Main().SetActiveLanguage(Portuguese);
  }
};

}  // namespace duvka::ui::test
