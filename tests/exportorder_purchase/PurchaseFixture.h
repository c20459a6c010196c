#pragma once
// The demo plant's purchasing on the second connection, held as the export
// order editor holds it, with a purchase order list built from the session's
// values and shown: company 1, the last 30 days, origin 'C'.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "../forms_xe/SecondConnectionFixture.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"

// Texts in test messages read as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace duvka::exportorder::test {

class PurchaseFixture : public forms::test::SecondConnectionFixture {
 protected:
  PurchaseFixture();
  ~PurchaseFixture() override;

  TF_OrdemCompraDireta& Lista() { return *lista_; }
  TF_OrdemCompraDiretaDetalhe& Detalhe() { return *lista_->Detalhe(); }
  dataset::Query& Ordens() { return lista_->MainTable; }
  // Moves the list to the order `numero` of 2026.
  void VaiPara(int numero);
  // Puts the order `numero` into the editor as "Altera" does, without
  // showing it modally.
  void Edita(int numero);
  std::vector<std::string> Erros() const { return errors_; }
  // The texts of the messages `action` shows (its errors go to errors_).
  QStringList Mensagens(const std::function<void()>& action);

  std::vector<std::string> errors_;
  std::unique_ptr<TF_OrdemCompraDireta> lista_;
};

}  // namespace duvka::exportorder::test
