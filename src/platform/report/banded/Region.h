#pragma once
// A region: printables kept together in a box of a band, shown or hidden
// as one. Its printables are placed from the region's top-left corner (and
// may be placed below one another as on a band); the region stretches
// downwards when they print taller than its box.
//
//   auto& produto = band.Add<Region>("ppRegionProduto");
//   produto.box = QRectF(0, 0, 190, 12);
//   produto.Add<Label>("lblDescricao", "Descrição:").box = QRectF(2, 1, 30, 4);
//   produto.visible = false;   // nothing of it prints, and it takes no room
#include <utility>

#include "platform/report/banded/Band.h"

namespace duvka::report::banded {

class Region : public Printable {
 public:
  explicit Region(QString name = {}) : Printable(name), content_(BandKind::Detail, std::move(name), 0) {}
  QString TypeName() const override { return "region"; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return content_.Add<T>(std::forward<Args>(args)...);
  }
  const std::vector<std::unique_ptr<Printable>>& Printables() const { return content_.Printables(); }

  double PrintHeight(const PrintContext& context) const override;
  Printable* FindInside(const QString& printableName) const override { return content_.Find(printableName); }

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;

 private:
  Band content_;
};

}  // namespace duvka::report::banded
