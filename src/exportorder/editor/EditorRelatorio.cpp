// The sales confirmation's two layouts, built in code on A4 with 10 mm
// margins: the header with the logo, the exporter and the parties (layout A
// adds the agent, "Trader", and heads the unit price "UNIT PRICE US$", layout
// B just "US$"), one line per item, the order's totals, conditions, banks
// and requirements at the end of its group, and the signatures on every page.
#include <vector>

#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::exportorder {
namespace {

using report::banded::Band;
using report::banded::BandKind;
using report::banded::CalcFunction;
using report::banded::CalcText;
using report::banded::DataText;
using report::banded::Frame;
using report::banded::Label;
using report::banded::Printable;
using report::banded::Rule;

// The printable width: the 210 mm of A4 less the two side margins.
constexpr double kLargura = 190;
constexpr double kLinha = 4.2;
constexpr double kFonte = 8;
// The right-hand block starts at 190 - 94 = 96, which leaves 2 mm between the two.
constexpr double kBloco = 94;       // a party's block: half the width, less the gap
// Room for five registered lines: they start 10 mm down, and 10 + 5 * 4.2 = 31. A sixth would end
// at 35.2, outside the frame.
constexpr double kAlturaBloco = 35;
// The data texts name their source by this text, so it must be the name under which MontaLayout
// registers the pipeline.
constexpr const char* kPipeline = "ppDBEPrincipal";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
constexpr const char* kValor = "#,0.00;-#,0.00";

// Places texts on a band in millimetres.
class Pincel {
 public:
  // The band is held by reference and must outlive the brush. The methods return references to
  // items in the band so that callers can go on styling them; DesenhaParte and MontaLayout even
  // keep pointers while adding more items, so an item must not move in memory.
  explicit Pincel(Band& band) : band_(band) {}

  Label& Rotulo(const QString& name, const QString& caption, double x, double y, double w, bool bold = false) {
    Label& label = band_.Add<Label>(name, caption);
    label.box = QRectF(x, y, w, kLinha);
    label.font.pointSize = kFonte;
    label.font.bold = bold;
    return label;
  }
  DataText& Campo(const QString& name, const char* field, double x, double y, double w, const char* format = "",
                  Qt::Alignment alignment = Qt::AlignLeft) {
    DataText& text = band_.Add<DataText>(name, kPipeline, field);
    text.box = QRectF(x, y, w, kLinha);
    text.font.pointSize = kFonte;
    text.displayFormat = format;
    text.alignment = alignment | Qt::AlignTop;
    return text;
  }
  // A text that wraps and stretches downwards.
  DataText& Memo(const QString& name, const char* field, double x, double y, double w) {
    // Starts as a field one line high and may grow when printed, so whatever stands below has to
    // be tied to it through shiftBelow.
    DataText& text = Campo(name, field, x, y, w);
    text.wordWrap = true;
    text.stretch = true;
    return text;
  }
  CalcText& Soma(const QString& name, const char* field, double x, double y, double w, const char* format) {
    CalcText& soma = band_.Add<CalcText>(name, CalcFunction::Sum, field);
    soma.box = QRectF(x, y, w, kLinha);
    soma.font.pointSize = kFonte;
    soma.font.bold = true;
    soma.displayFormat = format;
    soma.alignment = Qt::AlignRight | Qt::AlignTop;
    // Must be the name of the group MontaLayout creates on REFERENCE; it restarts the sum for each
    // order.
    soma.resetGroup = "ppGroup1";
    return soma;
  }

 private:
  Band& band_;
};

// A registered line of a party: its caption and field, and the district
// beside the street.
struct LinhaParte {
  const char* rotulo;
  const char* campo;
  const char* campoAoLado = nullptr;
};

// A party's block: its title, name, the free address that replaces its
// registered lines (none: always registered) and those lines.
struct Parte {
  const char* nome;
  const char* titulo;
  const char* campoNome;
  const char* enderecoLivre;
  std::vector<LinhaParte> linhas;
};

const Parte kExportador{"Exporter", "Exporter", "EMPRESA_RAZAO", nullptr,
                        {{"RUC:", "EMPRESA_CNPJ"},
                         {"Address:", "EMPRESA_ENDERECO_SIMPLIFICADO"},
                         {"City:", "EMPRESA_CIDADE"},
                         {"Country:", "EMPRESA_PAIS"}}};
const Parte kComprador{"Buyer", "Buyer", "IMPORTER_NOME", "ENDERECO_CLIENTE",
                       {{"Address:", "IMPORTER_ENDERECO", "IMPORTER_BAIRRO"},
                        {"City:", "IMPORTER_CIDADE"},
                        {"Country:", "IMPORTER_PAIS"},
                        {"Tel.:", "IMPORTER_FONE"},
                        {"eMail:", "IMPORTER_EMAIL"}}};
const Parte kConsignatario{"Consignee", "Consignee", "CONSIGNEE_NOME", "ENDERECO_CONSIGNATARIO",
                           {{"Address:", "CONSIGNEE_ENDERECO", "CONSIGNEE_BAIRRO"},
                            {"City:", "CONSIGNEE_CIDADE"},
                            {"Country:", "CONSIGNEE_PAIS"},
                            {"Tel.:", "CONSIGNEE_FONE"},
                            {"eMail:", "CONSIGNEE_EMAIL"}}};
const Parte kNotificado{"Notify", "Notify", "NOTIFY_RAZAO_SOCIAL", "ENDERECO_NOTIFICADO",
                        {{"Address:", "NOTIFY_ENDERECO", "NOTIFY_BAIRRO"},
                         {"City:", "NOTIFY_CIDADE"},
                         {"Country:", "NOTIFY_PAIS"},
                         {"Tel.:", "NOTIFY_FONE"}}};
const Parte kTrader{"Trader", "Trader", "TRADER_NOME", nullptr,
                    {{"Address:", "TRADER_ENDERECO", "TRADER_BAIRRO"},
                     {"City:", "TRADER_CIDADE"},
                     {"Country:", "TRADER_PAIS"},
                     {"Tel:", "TRADER_FONE"}}};

// Draws `parte` at (x, y); gives its free address and registered lines.
TF_OrdemVendaExportacaoDetalhe::EnderecoLivre DesenhaParte(Band& band, const Parte& parte, double x, double y) {
  Pincel p(band);
  band.Add<Frame>(QString("shp%1").arg(parte.nome)).box = QRectF(x, y, kBloco, kAlturaBloco);
  p.Rotulo(QString("lbl%1").arg(parte.nome), parte.titulo, x + 1, y + 0.5, 60, true).font.underline = true;
  p.Campo(QString("txt%1Nome").arg(parte.nome), parte.campoNome, x + 1, y + 5, kBloco - 2).font.bold = true;
  // The free address and the registered lines are drawn over the same area, from y + 10 down.
  // Nothing is chosen here: the pointers collected in endereco let the holder of the layout show
  // one in place of the other.
  TF_OrdemVendaExportacaoDetalhe::EnderecoLivre endereco;
  endereco.campo = parte.enderecoLivre;
  double linha = y + 10;
  int n = 0;
  for (const LinhaParte& registrada : parte.linhas) {
    const QString sufixo = QString("%1%2").arg(parte.nome).arg(++n);
    endereco.registrados.push_back(&p.Rotulo("lbl" + sufixo, registrada.rotulo, x + 1, linha, 15));
    // With a field beside it the text ends at 16 + 50 = 66 and its neighbour runs from 67 to 93.
    // Alone it is 94 - 18 = 76 wide and ends at 92. Both stay inside the 94 mm frame.
    const double largura = registrada.campoAoLado ? 50 : kBloco - 18;
    endereco.registrados.push_back(&p.Campo("txt" + sufixo, registrada.campo, x + 16, linha, largura));
    if (registrada.campoAoLado)
      endereco.registrados.push_back(&p.Campo("txt" + sufixo + "b", registrada.campoAoLado, x + 67, linha, 26));
    linha += kLinha;
  }
  if (parte.enderecoLivre) {
    // Made with Campo and not Memo: the text wraps but must not stretch, because the frame around
    // it has a fixed height. It is 35 - 11 = 24 mm high and ends 1 mm above the frame's bottom.
    DataText& memo = p.Campo(QString("mm%1Endereco").arg(parte.nome), parte.enderecoLivre, x + 1, y + 10, kBloco - 2);
    memo.wordWrap = true;
    memo.box.setHeight(kAlturaBloco - 11);
    endereco.memo = &memo;
  }
  return endereco;
}

// The item columns: head, field, place, format and alignment.
struct Coluna {
  const char* titulo;
  const char* campo;
  double x;
  double largura;
  const char* formato;
  Qt::Alignment alinhamento;
};

// The place and width serve both the heading and the item's field. DesenhaFinal repeats 18 and 30
// for the quantity and 160 and 30 for the total, so moving either column means moving its sum too.
constexpr Coluna kColunasRelatorio[] = {
    {"ID", "CODIGO_PRODUTO", 0, 18, "", Qt::AlignLeft},
    {"QUANTITY(Kg)", "QUANTIDADE_TONELADA", 18, 30, kQuantidade, Qt::AlignRight},
    {"DESCRIPTION", "DESCRICAO_PRODUTO", 52, 76, "", Qt::AlignLeft},
    {"UNIT PRICE US$", "VALOR_UNITARIO", 130, 28, kValor, Qt::AlignRight},
    {"TOTAL US$", "VALOR_TOTAL", 160, 30, kValor, Qt::AlignRight},
};

// The closing lines of the order, each placed below the one before so that
// a long remark pushes the rest down: a caption with its field, a caption
// alone, a remark that wraps, or the shipment window.
enum class TipoLinha { Campo, Titulo, Memo, Semanas };

struct LinhaFinal {
  const char* rotulo;
  const char* campo;
  // An entry that gives only caption and field is a plain line. Titulo and Semanas entries carry a
  // null field, which DesenhaFinal does not read for them.
  TipoLinha tipo = TipoLinha::Campo;
};

const LinhaFinal kLinhasFinais[] = {
    {"BRAND", "MARCA"},
    {"VALIDITY", "VALIDITY"},
    {"PACKING", "PACKING"},
    {"TEMPERATURE", "TEMPERATURE"},
    {"SHIPMENTS DATE", nullptr, TipoLinha::Semanas},
    {"ORIGIN", "EMPRESA_PAIS"},
    {"FREIGHT CONDITIONS", "FREIGHT_CONDITIONS"},
    {"DESTINATION", "DESTINATION"},
    {"PAYMENT CONDITIONS", "PAYMENT_CONDITIONS"},
    {"PORT OF DESTINATION", "DESCRICAO_PORTO"},
    {"INSURANCE", "INSURANCE"},
    {"OBSERVATION", "OBSERVACAO_CONDICAO", TipoLinha::Memo},
    {"BENEFECIARY'S BANK:", nullptr, TipoLinha::Titulo},
    {"", "BANCO_BRASIL", TipoLinha::Memo},
    {"", "BANCO_EXTERIOR_OV", TipoLinha::Memo},
    {"EXIGENCES:", "EXIGENCIA"},
    {"Requires Inspections:", "REQUER_INSPECAO"},
    {"Inspector:", "INSPETOR"},
    {"Import Licence:", "LICENCA_IMPORTACAO"},
    {"Others Instructions:", "OUTRAS_INSTRUCOES", TipoLinha::Memo},
    {"Obs.:", "OBSERVACAO_EXIGENCIA", TipoLinha::Memo},
};

// The shipment window: start year "/" start week "-" final year "/" final week.
void DesenhaSemanas(Pincel& p, double y, const QString& acima) {
  struct Parte {
    const char* texto;
    const char* campo;
    double largura;
  };
  // Each part has either a text or a field, and that decides what is drawn. The widths add up to
  // 54 mm, so the window runs from 45 to 99.
  const Parte partes[] = {{nullptr, "SHIP_ANO_INICIO", 9}, {"/", nullptr, 2},  {nullptr, "SHIP_SEMANA_INICIO", 15},
                          {"-", nullptr, 2},               {nullptr, "SHIP_ANO_FINAL", 9}, {"/", nullptr, 2},
                          {nullptr, "SHIP_SEMANA_FINAL", 15}};
  double x = 45;
  int n = 0;
  for (const Parte& parte : partes) {
    const QString nome = QString("Semana%1").arg(++n);
    // The cast gives both branches the common type Printable; a DataText and a Label could not
    // otherwise meet in one conditional expression.
    Printable& impresso = parte.campo ? static_cast<Printable&>(p.Campo("txt" + nome, parte.campo, x, y, parte.largura))
                                      : p.Rotulo("lbl" + nome, parte.texto, x, y, parte.largura);
    // The parts all hang from the same item above, so they move down together with their caption.
    impresso.shiftBelow = acima;
    x += parte.largura;
  }
}

void DesenhaFinal(Band& fim) {
  Pincel p(fim);
  fim.Add<Rule>("lnTotal").box = QRectF(0, 0.5, kLargura, 0);
  p.Rotulo("lblTotal", "Total", 0, 1, 18, true);
  p.Soma("calcQuantidade", "QUANTIDADE_TONELADA", 18, 1, 30, kQuantidade);
  p.Soma("calcValorTotal", "VALOR_TOTAL", 160, 1, 30, kValor);
  p.Rotulo("lblAdiantamento", "Total of Advanced : ", 100, 6, 60, true).alignment = Qt::AlignRight | Qt::AlignTop;
  p.Campo("txtAdiantamento", "VALOR_ADIANTAMENTO", 160, 6, 30, kValor, Qt::AlignRight).font.bold = true;
  QString acima = "lblAdiantamento";
  double y = 13;
  int n = 0;
  for (const LinhaFinal& linha : kLinhasFinais) {
    const QString sufixo = QString("Final%1").arg(++n);
    Label& rotulo = p.Rotulo("lbl" + sufixo, linha.rotulo, 0, y, 45, true);
    rotulo.shiftBelow = acima;
    // acima moves on to this label before the rest of the line is drawn. The line's other items
    // therefore take rotulo.shiftBelow, the item above; with acima they would be placed below
    // their own caption.
    acima = rotulo.name;
    if (linha.tipo == TipoLinha::Semanas) DesenhaSemanas(p, y, rotulo.shiftBelow);
    if (linha.tipo == TipoLinha::Campo) p.Campo("txt" + sufixo, linha.campo, 45, y, kLargura - 45).shiftBelow = rotulo.shiftBelow;
    if (linha.tipo == TipoLinha::Memo) {
      DataText& memo = p.Memo("mm" + sufixo, linha.campo, 45, y, kLargura - 45);
      memo.shiftBelow = rotulo.shiftBelow;
      // A remark can grow taller than its caption, so the next line must hang from the remark.
      // OBSERVATION, the twelfth line, starts at 13 + 11 * 4.2 = 59.2; what it grows beyond one
      // line pushes down all that follows.
      acima = memo.name;
    }
    y += kLinha;
  }
  // The height before stretching: with the 21 lines of the table, 13 + 21 * 4.2 + 2 = 103.2 mm.
  fim.height = y + 2;
}

}  // namespace

// Expects a new report and an empty layout, since the addresses are appended: buyer, consignee,
// notified party, in that order. The header is laid out downwards with a running y, so a block
// added or left out moves everything after it.
void TF_OrdemVendaExportacaoDetalhe::MontaLayout(report::banded::Report& report, LayoutOrdemVenda& layout,
                                                 bool comTrader) {
  report.title = "Sales Confirmation";
  report.page.margins = {10, 10, 10, 10};
  report.pipeline = kPipeline;
  report.SetPipeline(kPipeline, &ppDBEPrincipal);

  // The height is 0 until the header is complete, because it depends on the trader's block: it
  // ends at 121.7 mm without it and 157.7 with it.
  Band& cabecalho = report.AddBand(BandKind::PageHeader, "ppHeaderBand", 0);
  Pincel c(cabecalho);
  // Only the place of the picture is set here; the pointer is kept in the layout so that the image
  // can be reached later.
  layout.logo = &cabecalho.Add<report::banded::Image>("ppImageLogo");
  layout.logo->box = QRectF(0, 0, 45, 22);
  layout.logo->fit = report::banded::ImageFit::KeepAspect;
  c.Rotulo("lblReference", "REFERENCE:", 140, 0, 20, true);
  c.Campo("txtReference", "REFERENCE", 160, 0, 30);
  const struct {
    const char* nome;
    const char* campo;
    double y;
    bool negrito;
  } exportador[] = {{"txtEmpresaRazao", "EMPRESA_RAZAO", 3, true},
                    {"txtEmpresaEndereco", "EMPRESA_ENDERECO_SIMPLIFICADO", 8, false},
                    {"txtOrigin", "ORIGIN", 12.5, false},
                    {"txtNumberContract", "NUMBER_CONTRACT", 18, true}};
  for (const auto& linha : exportador)
    c.Campo(linha.nome, linha.campo, 48, linha.y, 90, "", Qt::AlignHCenter).font.bold = linha.negrito;
  c.Rotulo("lblDestinationCountry", "Destination Country :", 0, 25, 32, true);
  c.Campo("txtDestinationCountry", "DESTIANTION_COUNTRY", 32, 25, 80);

  double y = 31;
  DesenhaParte(cabecalho, kExportador, 0, y);
  layout.enderecos.push_back(DesenhaParte(cabecalho, kComprador, kLargura - kBloco, y));
  y += kAlturaBloco + 1;
  layout.enderecos.push_back(DesenhaParte(cabecalho, kConsignatario, 0, y));
  layout.enderecos.push_back(DesenhaParte(cabecalho, kNotificado, kLargura - kBloco, y));
  y += kAlturaBloco + 1;
  if (comTrader) {
    // The result is dropped, as for the exporter: neither has a free address to switch to.
    DesenhaParte(cabecalho, kTrader, 0, y);
    y += kAlturaBloco + 1;
  }
  c.Rotulo("lblSalesPerson", "Sales Person", 0, y, 22, true);
  c.Campo("txtSalesPerson", "SALES_NOME", 22, y, 100);
  y += 7;
  c.Rotulo("lblIncludedProducts", "INCLUDED PRODUCTS", 0, y, kLargura, true).alignment = Qt::AlignHCenter;
  y += 6;
  // Created before the header is finished because the loop below fills both bands, headings in one
  // and item fields in the other. The fields start at 0.5 and are 4.2 high, which is exactly this
  // height.
  Band& detalhe = report.AddBand(BandKind::Detail, "ppDetailBand", kLinha + 0.5);
  Pincel d(detalhe);
  for (const Coluna& coluna : kColunasRelatorio) {
    // Going through QString compares the texts; comparing the two character pointers would compare
    // addresses.
    const bool precoUnitario = QString(coluna.campo) == "VALOR_UNITARIO";
    const char* titulo = precoUnitario && !comTrader ? "US$" : coluna.titulo;
    c.Rotulo(QString("lbl%1").arg(coluna.campo), titulo, coluna.x, y, coluna.largura, true).alignment =
        coluna.alinhamento | Qt::AlignTop;
    d.Campo(QString("txt%1").arg(coluna.campo), coluna.campo, coluna.x, 0.5, coluna.largura, coluna.formato,
            coluna.alinhamento);
  }
  y += kLinha + 0.5;
  cabecalho.Add<Rule>("lnCabecalho").box = QRectF(0, y, kLargura, 0);
  cabecalho.height = y + 1;

  report::banded::Group& ordem = report.AddGroup("ppGroup1", "REFERENCE");
  ordem.keepTogether = true;
  // The closing part is long and its remarks can grow. With the trader's block a page has 277 -
  // 157.7 - 14 = 105.3 mm between header and footer, barely more than the 103.2 it needs
  // unstretched, so it must be able to run on to another page.
  ordem.footer->breakable = true;
  DesenhaFinal(*ordem.footer);

  Band& rodape = report.AddBand(BandKind::PageFooter, "ppFooterBand", 14);
  Pincel r(rodape);
  const struct {
    const char* nome;
    const char* titulo;
    const char* campo;
    double x;
  } assinaturas[] = {{"Buyer", "BUYER", "IMPORTER_NOME", 0}, {"Seller", "SELLER", "EMPRESA_RAZAO", 100}};
  // The buyer signs from 0 to 90 and the seller from 100 to 190. Under each caption comes the rule
  // at 5 mm and the name at 6, ending at 10.2 within the 14 mm band.
  for (const auto& assinatura : assinaturas) {
    rodape.Add<Rule>(QString("ln%1").arg(assinatura.nome)).box = QRectF(assinatura.x, 5, 90, 0);
    r.Rotulo(QString("lbl%1").arg(assinatura.nome), assinatura.titulo, assinatura.x, 1, 90, true).alignment =
        Qt::AlignHCenter;
    r.Campo(QString("txt%1").arg(assinatura.nome), assinatura.campo, assinatura.x, 6, 90, "", Qt::AlignHCenter)
        .font.bold = true;
  }
}

}  // namespace duvka::exportorder
