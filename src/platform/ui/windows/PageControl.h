#pragma once
// Tab pages. A tab sheet is a page of its page control; disabling or hiding
// the sheet disables or hides its tab. A sheet's OnShow runs each time it
// becomes the current page of a page control on screen.
#include <QTabWidget>
#include <functional>

namespace duvka::ui {

class TabSheet;

class PageControl : public QTabWidget {
 public:
  explicit PageControl(QWidget* parent = nullptr, const QString& name = {});

  TabSheet* AddSheet(const QString& name, const QString& caption);
  TabSheet* ActivePage() const;
  void SetActivePage(TabSheet* sheet);
};

class TabSheet : public QWidget {
 public:
  // A sheet made without its page control (as a designed form makes it)
  // belongs to the one it is added to.
  explicit TabSheet(QWidget* parent = nullptr, const QString& name = {});

  PageControl* Pages() const;
  void SetTabVisible(bool visible);
  bool TabVisible() const;

  std::function<void()> OnShow;

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace duvka::ui
