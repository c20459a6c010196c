#pragma once
// A report printed inside a band of another: its own bands over its own
// pipeline, laid out in one piece where the printable stands (no pages of
// its own); the band that holds it stretches to its height. It runs the
// events of its bands as it prints, so the holding band's beforePrint may
// reopen its rows or hide it. With a pipeline it prints nothing when the
// pipeline has no rows.
//
//   auto& parcelas = header.Add<SubReport>("SubReportParcelas");
//   parcelas.box = QRectF(100, 40, 80, 0);
//   parcelas.pipeline = "pagamentoCompra";           // registered on the main report
//   parcelas.AddBand(BandKind::Title, "Titulo", 5).Add<Label>("lblData", "Data Vencimento");
//   parcelas.AddBand(BandKind::Detail, "Parcela", 5).Add<DataText>("txtData", "pagamentoCompra", "DATA_VENCIMENTO");
#include <memory>
#include <vector>

#include "platform/report/banded/Band.h"

namespace duvka::report::banded {

class SubReport : public Printable {
 public:
  explicit SubReport(QString name = {}) : Printable(std::move(name)) {}
  QString TypeName() const override { return "subreport"; }

  // Title (once, first), Detail (each in order, for every row; once without
  // a pipeline) and Summary (once, last) bands.
  Band& AddBand(BandKind kind, const QString& name, double heightMm);
  const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
  Band* FindBand(const QString& bandName) const;
  // A printable of its bands (or of the regions and sub-reports inside them); null when none.
  Printable* FindPrintable(const QString& printableName) const;
  Printable* FindInside(const QString& printableName) const override { return FindPrintable(printableName); }

  // The height its bands take as they print now: 0 when nothing prints.
  double PrintHeight(const PrintContext& context) const override;

  // A pipeline of the main report; empty: the detail bands print once.
  QString pipeline;

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;

 private:
  // Lays the bands out from the top-left corner onto `page`; the height used.
  double LayOut(const PrintContext& context, Page& page) const;

  std::vector<std::unique_ptr<Band>> bands_;
};

}  // namespace duvka::report::banded
