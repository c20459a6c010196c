/*
 * Prints the block that closes a page: totals, transport and party details, seal, place and date.
 * Print first settles the positions for the occasion, then sends each text through LongPrint to
 * the main device. Values typed on the form generally win over the header and the items dataset,
 * whose current row supplies the rest, so that row must be the right one when Print is called.
 */
#include "layouts/long/ClosingBlock.h"

#include <QString>

#include "forms/base/Rotinas.h"
#include "layouts/common/NumberTexts.h"
#include "layouts/common/PlaceAndDate.h"
#include "layouts/long/LongPrint.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTimeText.h"

namespace duvka::layouts {
namespace {

constexpr const char* kDiversos = "DIVERSOS";

std::string FirstCharacters(const std::string& text, int count) {
  // A count of 0 or less means no limit, so the text stays whole.
  return count > 0 ? QString::fromStdString(text).left(count).toStdString() : text;
}

PrintedDate DateFor(const LoopGeometry& loop, Occasion occasion) {
  switch (occasion) {
    case Occasion::BetweenItems:
      return loop.betweenItemsDate;
    case Occasion::FinalLoop:
      return loop.finalLoopDate;
    case Occasion::End:
      break;
  }
  return loop.endDate;
}

// The loop's positions with the overrides that apply on this occasion.
ClosingPositions PositionsFor(const LoopGeometry& loop, Occasion occasion, bool imprimeDados) {
  // Works on a copy, so one occasion's overrides never leak into the next.
  ClosingPositions positions = loop.closing;
  for (const PositionOverride& change : loop.overrides) {
    // An override marked onlyWhenImprimeDados also needs that setting on; the others depend on the
    // occasion alone.
    if (change.occasion != occasion || (change.onlyWhenImprimeDados && !imprimeDados)) continue;
    Position& position = positions.*change.field;
    if (change.to.line != 0) position.line = change.to.line;
    if (change.to.column != 0) position.column = change.to.column;
  }
  return positions;
}

}  // namespace

std::string ClosingBlock::Column(const char* name) const { return form_.QueryItens.FieldByName(name).AsString(); }

std::string ClosingBlock::WhenSplit(const hostform::TEdit& split, const std::string& otherwise) const {
  return form_.CheckDesdobramento.Checked ? split.Text() : otherwise;
}

std::string ClosingBlock::Consignee() const {
  // Takes precedence over the header's consignee and is not cut to the layout's width.
  if (form_.ConsignatarioDestinoDiversos) return kDiversos;
  return FirstCharacters(header_.consignatario, layout_.consigneeWidth);
}

std::string ClosingBlock::Origin() const {
  // With the split checked its edit is used even when empty; otherwise the row's establishment
  // comes first, then the typed SIF if the layout allows it, then the row's SIF.
  if (form_.CheckDesdobramento.Checked) return form_.EditDesdobramentoOrigem.Text();
  const std::string origin = Column("ESTABELECIMENTO_ORIGEM");
  if (!origin.empty()) return origin;
  if (layout_.originFromEditSIF && !forms::TiraEspacos(form_.EditSIF.Text()).empty())
    return "SIF - " + form_.EditSIF.Text();
  return "SIF - " + Column("SIF");
}

void ClosingBlock::Print(Occasion occasion, const PageTotals& totals) const {
  report::TRDprint& device = form_.RDprintPrincipal;
  const bool imprimeDados = form_.QueryImprimeDados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
  const ClosingPositions at = PositionsFor(loop_, occasion, imprimeDados);
  const auto put = [&](const Position& position, const std::string& text) {
    LongPrint(device, loop_, position.line, position.column, text);
  };

  put(at.notas, form_.EditNotas.Text().empty() ? Column("NOTAS") : form_.EditNotas.Text());
  put(at.serie, form_.EditSerie.Text());
  put(at.pesoTotal, WeightText(totals.peso));
  put(at.quantidadeTotal, QuantityText(totals.quantidade));
  // Compared as text with "0", the edit's initial value, which leaves the temperature out.
  if (form_.EditGrau.Text() != "0")
    put(at.temperatura, form_.EditGrau.Text() + " " + form_.EditGrauUnidade.Text());
  put(at.pontoEmbarque, WhenSplit(form_.EditDesdobramentoPontoEmbarque, Column("PONTO_EMBARQUE")));
  // The split's sender wins, then the layout's fixed sender, then the header's.
  put(at.remetente, WhenSplit(form_.EditDesdobramentoRemetente, layout_.fixedSender.value_or(header_.remetente)));
  put(at.marca, WhenSplit(form_.EditDesdobramentoMarca, Column("MARCA")));
  // A typed consignee has a position of its own and replaces even the "DIVERSOS" text.
  if (!form_.EditConsignatario.Text().empty())
    put(at.consignatarioDigitado, FirstCharacters(form_.EditConsignatario.Text(), layout_.consigneeWidth));
  else
    put(at.consignatario, Consignee());
  put(at.origem, Origin());
  put(at.embarcador, WhenSplit(form_.EditDesdobramentoEmbarcador, header_.embarcador));
  put(at.placas, "ROD: " + Column(layout_.platesColumn));
  if (!form_.EditDestino.Text().empty())
    put(at.destinoDigitado, form_.EditDestino.Text());
  else
    put(at.destino, form_.ConsignatarioDestinoDiversos ? kDiversos : Column("DESTINO"));
  // Time 0 means not set; the layout's substitute text is then printed, or nothing if it has none.
  if (form_.TimeHoraLacre.Time != 0)
    put(at.horaLacre, dataset::TimeToStr(form_.TimeHoraLacre.Time));
  else if (!layout_.missingSealTime.empty())
    put(at.horaLacre, layout_.missingSealTime);
  put(at.numeroLacre, Column("NUMERO_LACRE"));
  if (form_.NumEditVias.Value > 0) put(at.vias, CopiesText(form_.NumEditVias.Value));

  // The setting that enables some overrides also forces the emission date here, whatever the loop
  // asks for; otherwise a loop not set to Emission prints today's date.
  const bool emission = DateFor(loop_, occasion) == PrintedDate::Emission || imprimeDados;
  const PlaceAndDateTexts place =
      PlaceAndDate(form_.QueryEmpresa.FieldByName("CIDADE").AsString(), emission ? header_.emissao : dataset::Date(),
                   layout_.twoDigitYear ? YearDigits::Two : YearDigits::Four);
  put(at.cidade, place.city);
  put(at.dia, place.day);
  put(at.mes, place.month);
  put(at.ano, place.year);
}

}  // namespace duvka::layouts
