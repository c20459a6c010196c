/*
 * Lets the user choose a product by code or search and runs one report for each ticked layout.
 * Leaving the product edit, or picking a row in the search, resolves the code into
 * vSequencialProduto; the preview and print buttons both reach B_VisualizaClick, which checks that
 * value, binds it to the query of each layout and hands the report to Executa. Refusals go through
 * Aviso, and the code after those calls counts on not being reached. The constructor builds the
 * widgets first because FormCreate writes to them.
 */
#include "exportorder/items/U_RFichaTecnica.h"

#include <QEvent>
#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <array>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// Height with the product panel shown; habilitaPesquisaProduto takes the panel's own height off
// when it is hidden.
constexpr int kAlturaTela = 266;
constexpr const char* kPesquisaProdutoDaFicha =
    "SELECT PR.CODIGO_PRODUTO \"Código\",        PR.DESCRICAO \"Descrição\"   FROM DUVKA_VEN.PRODUTO PR  ORDER BY "
    "PR.DESCRICAO ASC ";
constexpr const char* kProduto =
    "SELECT PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO FROM DUVKA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO";

// The layouts in the order of their boxes: the box, its code and whether it
// is the fiscal report.
struct Layout {
  TLayoutType tipo;
  // A pointer to member keeps the table constant and free of any form instance; it is resolved
  // with this->* on the running form.
  QCheckBox* Ui::RFichaTecnica::*caixa;
  const char* codigo;
  bool fiscal;
};

// The order here is also the order of the runs: with the commercial and fiscal boxes ticked, "C"
// runs on ppRelatorio first and "I" on ppReportFiscal after it.
constexpr std::array<Layout, 5> kLayouts{{
    {TLayoutType::ltComercial, &Ui::RFichaTecnica::ckbLayoutComercial, "C", false},
    {TLayoutType::ltExportacao, &Ui::RFichaTecnica::ckbLayoutExportacao, "E", false},
    {TLayoutType::ltFabrica, &Ui::RFichaTecnica::ckbLayoutFabrica, "F", false},
    {TLayoutType::ltPD, &Ui::RFichaTecnica::ckbLayoutPD, "P", false},
    {TLayoutType::ltFiscal, &Ui::RFichaTecnica::ckbLayoutFiscal, "I", true},
}};

void Aviso(const QString& texto) {
  ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
  dataset::Abort();
}

// Runs the product edit's exit handler when the user leaves it.
class SaidaProduto : public QObject {
 public:
  SaidaProduto(QObject* parent, std::function<void()> saida) : QObject(parent), saida_(std::move(saida)) {}

 protected:
  // Only watches: the result of the base class is returned, so the edit still handles its own
  // focus event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching to another window or opening a popup menu also takes the focus, but the user has
      // not left the field; without this test the lookup and its warning would run then.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) dataset::DispatchEvent(saida_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> saida_;
};

}  // namespace

TF_RFichaTecnica::TF_RFichaTecnica(QWidget* owner)
    : forms::TF_Print_Form5(owner),
      Q_ProdutoPrincipal(&data::DatabaseSession(), "Q_ProdutoPrincipal"),
      Q_Produto(&data::DatabaseSession(), "Q_Produto"),
      Q_DescricaoIdiomas(&data::DatabaseSession(), "Q_DescricaoIdiomas"),
      Q_PadraoQualidade(&data::DatabaseSession(), "Q_PadraoQualidade"),
      Q_PadraoMicrobiologico(&data::DatabaseSession(), "Q_PadraoMicrobiologico"),
      Q_InformacaoNutricional(&data::DatabaseSession(), "Q_InformacaoNutricional"),
      Q_ImagensProduto(&data::DatabaseSession(), "Q_ImagensProduto"),
      Q_ImagensEmbalagemPrimaria(&data::DatabaseSession(), "Q_ImagensEmbalagemPrimaria"),
      Q_ImagensEmbalagemSecundaria(&data::DatabaseSession(), "Q_ImagensEmbalagemSecundaria"),
      Q_EmbalagemPrimaria(&data::DatabaseSession(), "Q_EmbalagemPrimaria"),
      Q_EmbalagemSecundaria(&data::DatabaseSession(), "Q_EmbalagemSecundaria"),
      Q_Revisao(&data::DatabaseSession(), "Q_Revisao"),
      Q_ProdutoFiscal(&data::DatabaseSession(), "Q_ProdutoFiscal"),
      Q_ProdutoFiscalLog(&data::DatabaseSession(), "Q_ProdutoFiscalLog") {
  BuildForm();
  SetStatements();
  BuildRelatorio();
  BuildFiscal();
  FormCreate();
}

TF_RFichaTecnica::~TF_RFichaTecnica() = default;

void TF_RFichaTecnica::BuildForm() {
  setObjectName("F_RFichaTecnica");
  setWindowTitle("Ficha Técnica");
  auto* conteudo = new QWidget(this);
  setupUi(conteudo);
  // The cast is unchecked, so the base form must already have a box layout; index 1 places the
  // content after its first item.
  static_cast<QBoxLayout*>(layout())->insertWidget(1, conteudo);
  // Limits typing only; text set by code is not filtered, so edtProdutoExit still handles blanks
  // and unusable text.
  edtProduto->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtProduto));
  edtProduto->installEventFilter(new SaidaProduto(edtProduto, [this] { edtProdutoExit(); }));
  connect(btnProduto, &QToolButton::clicked, this, dataset::Dispatched([this] { btnProdutoClick(); }));
  // The key hook belongs to the whole form, so the focus test keeps F3 for the product edit.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (focusWidget() == edtProduto) edtProdutoKeyDown(key);
  };
  EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
  EventoImprimeFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
}

void TF_RFichaTecnica::FormCreate() { habilitaPesquisaProduto(true); }

// Showing the panel resets the choice to no product. Hiding it leaves the code, the description
// and vSequencialProduto as they were.
void TF_RFichaTecnica::habilitaPesquisaProduto(bool ativar) {
  pnlProduto->setVisible(ativar);
  if (ativar) {
    edtProduto->setText("0");
    vSequencialProduto = Variant::Integer(0);
    txtProduto->clear();
    setFixedHeight(kAlturaTela);
  } else {
    setFixedHeight(kAlturaTela - pnlProduto->height());
  }
}

void TF_RFichaTecnica::edtProdutoKeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  Key = 0;
  btnProduto->click();
}

void TF_RFichaTecnica::btnProdutoClick() {
  if (!btnProduto->isEnabled()) return;
  edtProduto->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(kPesquisaProdutoDaFicha, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  edtProduto->setText(QString::fromStdString(escolhido.AsText()));
  // Setting the text raises no focus-out event, so the lookup is called here.
  edtProdutoExit();
}

void TF_RFichaTecnica::edtProdutoExit() {
  const QString codigo = edtProduto->text().trimmed();
  // Text that does not fit a 64-bit integer converts to 0 too, so it clears the product without a
  // warning, just as "000" does.
  if (codigo.isEmpty() || codigo.toLongLong() == 0) {
    txtProduto->clear();
    vSequencialProduto = Variant::Integer(0);
    return;
  }
  dataset::Query produto(&data::DatabaseSession(), "Q_BuscaProduto");
  produto.SQL.SetText(kProduto);
  produto.ParamByName("CODIGO_PRODUTO").SetAsString(codigo.toStdString());
  produto.Open();
  if (produto.IsEmpty()) {
    // Cleared before the warning, because Aviso does not come back and the previous product would
    // otherwise stay chosen for the next run.
    vSequencialProduto = Variant::Integer(0);
    txtProduto->clear();
    Aviso("ATENÇÃO! Produto não localizado.");
  }
  vSequencialProduto = produto.FieldByName("SEQUENCIAL_PRODUTO").Value();
  txtProduto->setText(QString::fromStdString(produto.FieldByName("DESCRICAO").AsString()));
}

void TF_RFichaTecnica::B_VisualizaClick(QObject* Sender) {
  forms::TF_Print_Form5::B_VisualizaClick(Sender);
  // Both checks come before the first query, so a refused run prints none of the ticked layouts.
  if (vSequencialProduto.IsNull() || vSequencialProduto.AsInteger() == 0)
    Aviso("Atenção! É necessário informar um produto. Por favor verifique!");
  const bool algum = std::any_of(kLayouts.begin(), kLayouts.end(),
                                 [this](const Layout& layout) { return (this->*layout.caixa)->isChecked(); });
  if (!algum) Aviso("Atenção! É necessário selecionar ao menos uma opção de Relatório. Por favor verifique!");
  tipoRelatorio.clear();
  for (const Layout& layout : kLayouts) {
    if (!(this->*layout.caixa)->isChecked()) continue;
    // Set before Executa so that it names the right layout while the report runs.
    tipoRelatorio = layout.codigo;
    if (layout.fiscal) {
      Q_ProdutoFiscal.Close();
      Q_ProdutoFiscal.ParamByName("SEQUENCIAL_PRODUTO").SetValue(vSequencialProduto);
      Q_ProdutoFiscal.Open();
      Executa(Sender, ppReportFiscal);
    } else {
      // Closed before binding because up to four ticked layouts pass here in one click, each
      // opening the query afresh.
      Q_ProdutoPrincipal.Close();
      Q_ProdutoPrincipal.ParamByName("CODIGO_EMPRESA").SetValue(data::U_DUVKA::EmpresaAtual());
      Q_ProdutoPrincipal.ParamByName("SEQUENCIAL_PRODUTO").SetValue(vSequencialProduto);
      Q_ProdutoPrincipal.Open();
      Executa(Sender, ppRelatorio);
    }
  }
}

void TF_RFichaTecnica::Executa(QObject* Sender, report::banded::Report& report) {
  // Any sender other than B_Visualiza prints. The device is set each time because one report
  // object serves several runs.
  if (Sender == B_Visualiza) {
    report.deviceType = report::banded::DeviceType::Screen;
    Preview(Sender, report);
  } else {
    report.deviceType = report::banded::DeviceType::Printer;
    report::banded::PrintReport(report);
  }
}

}  // namespace duvka::exportorder
