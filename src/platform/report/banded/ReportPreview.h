#pragma once
// A preview of a prepared report: one page at a time in a scroll area, with
// paging, zoom (page width, whole page, percent) and a status text.
#include <QScrollArea>
#include <QWidget>

#include "platform/report/banded/PageContent.h"

namespace duvka::report::banded {

enum class ZoomMode { PageWidth, WholePage, Percent };

class PreviewPage;

class ReportPreview : public QWidget {
  Q_OBJECT

 public:
  explicit ReportPreview(QWidget* parent = nullptr);

  // Shows `document` from its first page.
  void SetDocument(Document document);
  const Document& CurrentDocument() const { return document_; }

  int PageCount() const { return document_.PageCount(); }
  // The page shown, from 1 (0 when there is none).
  int CurrentPage() const { return page_; }
  void FirstPage() { GoToPage(1); }
  void PriorPage() { GoToPage(page_ - 1); }
  void NextPage() { GoToPage(page_ + 1); }
  void LastPage() { GoToPage(PageCount()); }
  // Shows page `page`, kept within the first and the last page.
  void GoToPage(int page);

  void SetZoomMode(ZoomMode mode);
  // A zoom of `percent` per cent of the page's real size.
  void SetZoomPercent(int percent);
  ZoomMode Zoom() const { return zoomMode_; }
  // The zoom in effect, in per cent of the page's real size.
  double ZoomPercent() const;

  QString StatusText() const;
  QScrollArea* ScrollArea() const { return scrollArea_; }

 signals:
  void pageChanged(int page);
  void statusChanged(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refresh();

  Document document_;
  int page_ = 0;
  ZoomMode zoomMode_ = ZoomMode::PageWidth;
  int percent_ = 100;
  QScrollArea* scrollArea_;
  PreviewPage* pageView_;
};

}  // namespace duvka::report::banded
