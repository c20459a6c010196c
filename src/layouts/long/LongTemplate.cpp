/*
 * Carries one document from the rows of QueryItens to the printed pages. PrintLongTemplate writes
 * the device settings, picks one of the layout's two loops by the edible query and hands it to a
 * LongTemplateRun that lives for that single print. The run walks the rows once; its methods share
 * the current line L, the item count N and the last item line E, which Budget derives from the
 * observation's length. FinalLoop then fills what the items leave of the last page.
 */
#include "layouts/long/LongTemplate.h"

#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/DocumentType.h"
#include "layouts/common/LayoutText.h"
#include "layouts/common/NoProducts.h"
#include "layouts/common/NumberTexts.h"
#include "layouts/common/Observation.h"
#include "layouts/long/ClosingBlock.h"
#include "layouts/long/LongPrint.h"
#include "layouts/long/LongStatements.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts {
namespace {

// The most lines an observation may reserve.
constexpr int kMaxReservedLines = 8;

// Blanks alone count as nothing typed, but a typed text is returned with the blanks around it.
std::string EditOr(const hostform::TEdit& edit, const std::string& otherwise) {
  return Trim(edit.Text()).empty() ? otherwise : edit.Text();
}

void ApplyDeviceSettings(report::TRDprint& device, const DeviceSettings& settings) {
  device.OpcaoDispositivo = static_cast<std::uint8_t>(settings.opcao);
  device.TamanhoQteLinhas = settings.linhas;
  device.TamanhoQteColunas = settings.colunas;
  device.ModoDispositivo = static_cast<std::uint8_t>(settings.modo);
}

// One print of one document, in one loop.
class LongTemplateRun {
 public:
  LongTemplateRun(hostform::TF_CertificadoInspecao& form, const LongLayout& layout, const LoopGeometry& loop)
      : form_(form),
        items_(form.QueryItens),
        layout_(layout),
        loop_(loop),
        device_(form.RDprintPrincipal),
        closing_(form, layout, loop, header_),
        B(loop.baseLine),
        C(loop.capacity),
        L(B),
        E(B) {}

  void Run() {
    items_.First();
    TakeHeaderValues();
    observation_ = Observation();
    Budget();
    if (layout_.stamping == LotStamping::OncePerDocument) StampLots();
    while (!items_.Eof()) PrintItem();
    // The last page carries the last row's observation. Where the first row
    // had none, no line was reserved: the last one reserves its own.
    if (N != C - b) {
      observation_ = Observation();
      if (b == 0 && E == B + C - 1) Budget();
    }
    FinalLoop();
    closing_.Print(Occasion::End, totals_);
  }

 private:
  std::string Column(const char* name) const { return items_.FieldByName(name).AsString(); }

  void TakeHeaderValues() {
    header_.consignatario = EditOr(form_.EditConsignatario, Column("CONSIGNATARIO"));
    header_.embarcador = Shipper();
    if (!layout_.fixedSender) header_.remetente = EditOr(form_.EditRemetente, Column("REMETENTE"));
    if (form_.DateEmissao.Date > 0)
      header_.emissao = form_.DateEmissao.Date;
    else if (layout_.emissionFallback == EmissionFallback::FirstItemRow)
      header_.emissao = items_.FieldByName("DATA_EMISSAO").AsDateTime();
    else
      header_.emissao = dataset::Date();
  }

  // A company found in the loop's list wins even over a shipper typed on the form; one that is not
  // listed falls through to the typed text, then to the row.
  std::string Shipper() const {
    if (!loop_.shipperByCompany.empty()) {
      const double company = items_.FieldByName("CODIGO_EMPRESA").AsFloat();
      for (const auto& [code, name] : loop_.shipperByCompany)
        if (company == code) return name;
    }
    return EditOr(form_.EditEmbarcador, Column("EMBARCADOR"));
  }

  // The memo and the current row's observation, joined.
  std::string Observation() const {
    // The outer Trim strips both ends in either case, so trimMemo only decides whether blanks at
    // the memo's end stay in front of the row's text. With both empty the result is empty, which
    // Budget takes as no observation.
    const std::string memo = layout_.trimMemo ? Trim(form_.MemoObservacao.Text()) : form_.MemoObservacao.Text();
    return Trim(memo + " " + Column("OBSERVACAO_CERTIFICADO"));
  }

  // The lines reserved for the observation and the last item line above them;
  // an observation too long for the budget reserves nothing.
  void Budget() {
    const int length = Length(observation_);
    if (length == 0) {
      E = B + C - 1;
    } else if (length <= layout_.sliceWidth * kMaxReservedLines) {
      b = ReservedLines(length, layout_.sliceWidth, kMaxReservedLines);
      E = B + C - 1 - b;
    }
  }

  void StampLots() {
    RunStatement(LotStampingBlock(layout_.programTag),
                 {{"SEQUENCIAL_PEDIDO", items_.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()},
                  {"SEQUENCIAL_PRODUTO", items_.FieldByName("SEQUENCIAL_PRODUTO").AsInteger()},
                  {"TIPO_DOCUMENTO", TipoDocumento(form_)},
                  {"NUMERO_DOCUMENTO", std::int64_t{form_.NumeroDocumento}}});
  }

  // The totals belong to the page being closed, so they are printed before they are cleared.
  // PrintItem calls this before it adds the new row's weight, which therefore counts on the page
  // that shows it.
  void NewPage(Occasion occasion) {
    closing_.Print(occasion, totals_);
    L = B;
    device_.NovaPagina();
    totals_ = PageTotals{};
  }

  void PrintItem() {
    ++N;
    if (layout_.stamping == LotStamping::PerItem) StampLots();
    // N counts items over the whole document, so once N + b has passed C it stays so, and on later
    // pages the full page, L - B == C, decides alone.
    if (N + b > C && L - B == C) NewPage(Occasion::BetweenItems);

    const double peso = items_.FieldByName("PESO").AsFloat();
    const double quantidade = items_.FieldByName("QUANTIDADE").AsFloat();
    Print(loop_.descricao, Column("DESCRICAO"));
    Print(loop_.peso, WeightText(peso));
    Print(loop_.quantidade, QuantityText(quantidade));
    Print(loop_.natureza, Column("NATUREZA_VOLUME"));
    totals_.quantidade += quantidade;
    totals_.peso += peso;

    items_.Next();
    ++L;
    data::VerificaConsignatarioDestino(form_);

    // The observation follows item C - b of the first page, as far as the page has room for it.
    while (!observation_.empty() && N == C - b && L > E && L - B < C) PrintSlice();
  }

  void FinalLoop() {
    while (!observation_.empty() || L - B < C) {
      if (L - B == C && !observation_.empty()) {
        // When the first row had no observation and the last row's is over the limit, b is 0 and E
        // is the page's last line. Each new page would then take fill lines down to its foot and
        // no slice, and without the break the loop would not end.
        const int nextE = b > 0 ? B + C - 1 - b : E;
        // A page that would have no line for the observation ends the slicing.
        if (nextE >= B + C - 1) break;
        NewPage(Occasion::FinalLoop);
        E = nextE;
      }
      if (L - B < C && L <= E) {
        Print(loop_.observationColumn, forms::ReplicaCaractere(U'x', layout_.sliceWidth));
        ++L;
      }
      if (L > E && L - B < C) PrintSlice();
    }
  }

  void PrintSlice() {
    Print(loop_.observationColumn, TakeObservationSlice(observation_, layout_.sliceWidth));
    ++L;
  }

  void Print(int column, const std::string& text) { LongPrint(device_, loop_, L, column, text); }

  hostform::TF_CertificadoInspecao& form_;
  dataset::Query& items_;
  const LongLayout& layout_;
  const LoopGeometry& loop_;
  report::TRDprint& device_;
  HeaderValues header_;
  ClosingBlock closing_;
  PageTotals totals_;
  std::string observation_;
  // The names of the flow: base line, capacity, item line, last item line,
  // item count and reserved lines.
  const int B, C;
  // B has to be declared before L and E, which the constructor sets from it: members are
  // initialised in the order of declaration.
  int L, E;
  int N = 0;
  int b = 0;
};

}  // namespace

void PrintLongTemplate(hostform::TF_CertificadoInspecao& form, const LongLayout& layout) {
  // Settings marked BeforeEdibleQuery reach the device even when no products are found and the
  // print aborts.
  const bool settingsFirst = layout.device && layout.device->when == DeviceSettings::When::BeforeEdibleQuery;
  if (settingsFirst) ApplyDeviceSettings(form.RDprintPrincipal, *layout.device);
  const std::optional<dataset::Variant> comestivel =
      FirstValue(EdibleQuery(layout.programTag),
                 {{"SEQUENCIAL_PEDIDO", form.QueryItens.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()}});
  if (!comestivel) AbortWithoutProducts();
  if (layout.device && !settingsFirst) ApplyDeviceSettings(form.RDprintPrincipal, *layout.device);
  const bool edible = !comestivel->IsNull() && comestivel->AsFloat() == 1;
  LongTemplateRun(form, layout, edible ? layout.edible : layout.nonEdible).Run();
}

}  // namespace duvka::layouts
