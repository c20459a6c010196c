// Enabling and focusing the controls of a screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "data/U_DUVKA.h"
#include "platform/ui/application/Application.h"

namespace duvka::data {
namespace {

TEST(Controls, HabilitaControlesWalksNestedContainers) {
  QWidget screen(ui::Application::Instance().Owner());
  auto* edit = new QLineEdit(&screen);
  auto* panel = new QWidget(&screen);
  auto* button = new QPushButton(panel);
  auto* nestedEdit = new QLineEdit(panel);
  auto* label = new QLabel(panel);
  // Edits become read-only instead of disabled, so their text can still be selected. Buttons are
  // disabled, while labels and containers stay enabled: in Qt a disabled panel would disable its
  // children too, nestedEdit included.
  U_DUVKA::HabilitaControles(&screen, false);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(nestedEdit->isReadOnly());
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(label->isEnabled());
  EXPECT_TRUE(panel->isEnabled());
  U_DUVKA::HabilitaControles(&screen, true);
  EXPECT_FALSE(nestedEdit->isReadOnly());
  EXPECT_TRUE(button->isEnabled());
}

TEST(Controls, FocaControleShowsTheTabsOnItsWay) {
  QWidget screen(ui::Application::Instance().Owner(), Qt::Window);
  auto* pages = new QTabWidget(&screen);
  pages->addTab(new QWidget, "um");
  auto* second = new QWidget;
  pages->addTab(second, "dois");
  // The edit lies on the second page, while the first page added is the current one. Focusing must
  // therefore change the tab of an ancestor that the caller does not mention.
  auto* edit = new QLineEdit(second);
  screen.show();
  U_DUVKA::FocaControle(edit);
  EXPECT_EQ(pages->currentWidget(), second);
}

}  // namespace
}  // namespace duvka::data
