#pragma once
// Watches for the report previews a screen shows one after the other
// (forms::F_Preview): each one's report title and first page's texts (one
// per line) are recorded, then it is closed.
//
//   Previews previews;
//   previews.esperados = 2;
//   previews.Aguarda();
//   screen->B_Visualiza->Click();   // previews.titulos, previews.textos
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <variant>

#include "forms/print/U_Preview.h"

namespace duvka::ui::test {

struct Previews {
  QStringList titulos;
  QStringList textos;
  int esperados = 0;

  void Aguarda(int tentativas = 1000) {
    QTimer::singleShot(10, [this, tentativas] {
      forms::TF_Preview* preview = forms::F_Preview;
      if (!preview || !preview->isVisible() || preview->property("visto").toBool()) {
        if (tentativas > 0) Aguarda(tentativas - 1);
        return;
      }
      if (!QTest::qWaitForWindowActive(preview)) return;
      preview->setProperty("visto", true);
      const auto& documento = preview->ppViewer1->CurrentDocument();
      titulos << documento.title;
      QStringList pagina;
      for (const report::banded::PageItem& item : documento.pages.front().items)
        if (const auto* texto = std::get_if<report::banded::TextItem>(&item)) pagina << texto->text;
      textos << pagina.join("\n");
      preview->B_Sair->Click();
      if (titulos.size() < esperados) Aguarda();
    });
  }
};

}  // namespace duvka::ui::test
