#pragma once
// Tab pages. A tab sheet is a page of its page control; disabling or hiding
// the sheet disables or hides its tab.
#include <QTabWidget>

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
  TabSheet(PageControl* pages, const QString& name);

  PageControl* Pages() const { return pages_; }
  void SetTabVisible(bool visible);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  PageControl* pages_;
};

}  // namespace duvka::ui
