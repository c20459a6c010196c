/*
 * Shows one page of a document it owns, at a zoom that is fixed or fitted to the window. Changes
 * of document, page or zoom end in Refresh, which gives PreviewPage a pointer to the page and the
 * scale, then reports the status text. Pages count from 1 and 0 means none, so page n is at index
 * n - 1.
 */
#include "platform/report/banded/ReportPreview.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/report/banded/PageRenderer.h"

namespace duvka::report::banded {

// The page drawn at the preview's zoom, on a margin of dead space.
class PreviewPage : public QWidget {
 public:
  static constexpr int kDeadSpace = 30;

  explicit PreviewPage(QWidget* parent) : QWidget(parent) {}

  // The page is borrowed from the preview's document, so this must be called again whenever that
  // document is replaced.
  void Show(const Page* page, QSizeF pageSizeMm, double pixelsPerMm) {
    page_ = page;
    pageSizeMm_ = pageSizeMm;
    pixelsPerMm_ = pixelsPerMm;
    const QSize paper = PaperSize();
    // A fixed size tells the scroll area how far to scroll: A4 portrait at 96 per inch takes 794 +
    // 60 by 1123 + 60 pixels.
    setFixedSize(paper.width() + 2 * kDeadSpace, paper.height() + 2 * kDeadSpace);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!page_) return;
    const QRect paper(QPoint(kDeadSpace, kDeadSpace), PaperSize());
    // A shadow three pixels right and down; the white sheet painted next covers all but its edge.
    painter.fillRect(paper.translated(3, 3), Qt::black);
    painter.fillRect(paper, Qt::white);
    // PaintPage draws from the painter's origin, which has to move to the corner of the sheet.
    painter.translate(paper.topLeft());
    PaintPage(painter, *page_, pixelsPerMm_);
  }

 private:
  QSize PaperSize() const {
    return QSize(static_cast<int>(std::lround(pageSizeMm_.width() * pixelsPerMm_)),
                 static_cast<int>(std::lround(pageSizeMm_.height() * pixelsPerMm_)));
  }

  const Page* page_ = nullptr;
  QSizeF pageSizeMm_;
  double pixelsPerMm_ = 1;
};

ReportPreview::ReportPreview(QWidget* parent)
    : QWidget(parent), scrollArea_(new QScrollArea(this)), pageView_(new PreviewPage(scrollArea_)) {
  scrollArea_->setObjectName("PreviewScrollArea");
  scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scrollArea_->setWidget(pageView_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
}

void ReportPreview::SetDocument(Document document) {
  // This leaves the page view's pointer to the old pages dangling until GoToPage refreshes it, so
  // nothing may repaint in between.
  document_ = std::move(document);
  // Cleared so that showing page 1 counts as a change and is signalled, even if page 1 of the
  // previous document was on view.
  page_ = 0;
  GoToPage(1);
  if (PageCount() == 0) Refresh();
}

void ReportPreview::GoToPage(int page) {
  // Clamping needs a lower bound no greater than the upper, so an empty document is handled apart.
  // Page 9 of five shows page 5.
  const int shown = PageCount() == 0 ? 0 : std::clamp(page, 1, PageCount());
  const bool changed = shown != page_;
  page_ = shown;
  Refresh();
  // Sent after the refresh, so a listener finds the new page already in place.
  if (changed) emit pageChanged(page_);
}

void ReportPreview::SetZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  Refresh();
}

void ReportPreview::SetZoomPercent(int percent) {
  zoomMode_ = ZoomMode::Percent;
  percent_ = std::max(percent, 1);
  Refresh();
}

double ReportPreview::ZoomPercent() const {
  const QSizeF page = document_.setup.PageSize();
  const double realPixelsPerMm = logicalDpiX() / 25.4;
  // The viewport is measured as if no scroll bars were shown, so a bar that appears does not
  // change the fitted zoom and set off another change. At 96 per inch, 854 pixels less 60 of dead
  // space leave 794, which fits A4 portrait at about 100 per cent.
  const QSize room = scrollArea_->maximumViewportSize() - QSize(2 * PreviewPage::kDeadSpace, 2 * PreviewPage::kDeadSpace);
  const double toWidth = room.width() / (page.width() * realPixelsPerMm) * 100;
  switch (zoomMode_) {
    case ZoomMode::PageWidth:
      return std::max(toWidth, 1.0);
    case ZoomMode::WholePage:
      // The tighter of the two fits wins. The floor of 1 keeps the scale positive in a window
      // smaller than the dead space.
      return std::max(std::min(toWidth, room.height() / (page.height() * realPixelsPerMm) * 100), 1.0);
    case ZoomMode::Percent:
      break;
  }
  return percent_;
}

QString ReportPreview::StatusText() const {
  if (PageCount() == 0) return tr("Nenhuma página");
  return tr("Página %1 de %2").arg(page_).arg(PageCount());
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fixed percentage does not depend on the window, so just the fitted modes need a new scale.
  if (zoomMode_ != ZoomMode::Percent) Refresh();
}

void ReportPreview::Refresh() {
  const Page* page = page_ > 0 ? &document_.pages[page_ - 1] : nullptr;
  // Screen pixels per millimetre times the zoom: 96 per inch at 50 per cent gives about 1.89.
  pageView_->Show(page, document_.setup.PageSize(), logicalDpiX() / 25.4 * ZoomPercent() / 100);
  emit statusChanged(StatusText());
}

}  // namespace duvka::report::banded
