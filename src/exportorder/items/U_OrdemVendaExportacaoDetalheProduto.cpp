/*
 * Edits one product row of an export order: the controls are bound to the editor's current
 * Q_Produto row, and the handlers reach the same row through Campo. The constructor binds and
 * wires the controls once; FormShow then resets the state kept per showing and picks the panels
 * from the export parameters. A product code, typed or searched, ends in DBEdit1Exit, which checks
 * it and, for a row being inserted, has the product's export template copied in. The other lookups
 * likewise go from search to exit handler, which fetches the description. Label files are viewed
 * from the stored rows and loaded in one transaction with the item's save, while
 * gravaArquivoEtiqueta records whether the template's file content is still to be copied.
 */
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <functional>
#include <cmath>
#include <memory>
#include <utility>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ArquivosEscolhidos.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/items/U_RFichaTecnica.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "forms/base/GravaJunto.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

constexpr const char* kPesquisaProduto =
    "SELECT  /*PROG# 7463*/ codigo_produto \"Código\", descricao \"Descrição\" FROM duvka_ven.produto";
constexpr const char* kPesquisaLayout =
    "SELECT /*PRG #7463*/ id_layout_exp \"Código\", descricao \"Descrição\" FROM duvka_ven.layout_exp ";
constexpr const char* kPesquisaImagem =
    "SELECT /*PRG #7463*/ ID_IMAGEM_ETIQUETA \"Código\", DESCRICAO \"Descrição\" FROM DUVKA_VEN.IMAGEM_ETIQUETA ";
// The code is the second column here and the first in the other searches, so btnFichaTecnicaClick
// asks for result field 2. Swapping the columns without changing that number would write the
// description into the code field.
constexpr const char* kPesquisaFichaTecnica =
    "SELECT /*PRG #7463*/ descricao \"Descrição\", codigo_ficha_tecnica \"Código\" FROM duvka_pcp.ficha_tecnica WHERE "
    "tipo = 'P'";

constexpr const char* kNome =
    "SELECT  /*PROG# 7463*/  DISTINCT I.NOME\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_ITEM I\n"
    " WHERE I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA";

// The parameter has the same name as the item's key field, because AbreArquivo uses one name both
// to bind the parameter and to read the value from the item.
constexpr const char* kArquivoEtiqueta =
    "SELECT /*PROG# 7463*/ OI.NOME_ARQUIVO_ETIQUETA, oi.arquivo_etiqueta\n"
    "  FROM duvka_ven.ordem_venda_item OI\n"
    " WHERE Oi.Id_Ordem_Venda_Item = :Id_Ordem_Venda_Item";

constexpr const char* kArquivoImagem =
    "SELECT /*PROG# 7463*/ I.ARQUIVO_IMAGEM_JPG, I.DESCRICAO_ARQUIVO_IMAGEM_JPG\n"
    "  FROM DUVKA_VEN.IMAGEM_ETIQUETA I\n"
    " WHERE I.ID_IMAGEM_ETIQUETA = :ID_IMAGEM_ETIQUETA";

// The outer joins keep a template that has no technical sheet, layout or image; with plain joins
// such a template would return no row and the item would be treated as having none. The product
// itself must exist. PL.* supplies the columns that kPartesTemplate copies and the select list
// does not name.
constexpr const char* kTemplateExp =
    "SELECT PL.*,\n"
    "       PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESC_PRODUTO,\n"
    "       FT.CODIGO_FICHA_TECNICA,\n"
    "       FT.DESCRICAO DESC_FICHA_TECNICA,\n"
    "       NVL(PL.NOME_ARQUIVO_ETIQUETA, '<nenhum>') ARQUIVO,\n"
    "       IE.DESCRICAO DESC_IMAGEM_ETIQUETA,\n"
    "       LT.DESCRICAO DESCRICAO_LAYOUT_TESTEIRA,\n"
    "       LI.DESCRICAO DESCRICAO_LAYOUT_INTERNA\n"
    "  FROM DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO PL,\n"
    "       DUVKA_VEN.PRODUTO PR,\n"
    "       DUVKA_PCP.FICHA_TECNICA FT,\n"
    "       DUVKA_VEN.LAYOUT_EXP LT,\n"
    "       DUVKA_VEN.LAYOUT_EXP LI,\n"
    "       DUVKA_VEN.IMAGEM_ETIQUETA IE\n"
    " WHERE PL.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
    "   AND PL.ID_FICHA_TECNICA   = FT.ID_FICHA_TECNICA(+)\n"
    "   AND PL.LAYOUT_TESTEIRA    = LT.ID_LAYOUT_EXP(+)\n"
    "   AND PL.LAYOUT_INTERNA     = LI.ID_LAYOUT_EXP(+)\n"
    "   AND PL.ID_IMAGEM_ETIQUETA = IE.ID_IMAGEM_ETIQUETA(+)\n"
    "   AND PR.CODIGO_PRODUTO     = :CODIGO_PRODUTO";

// How the item takes a part of the product's export template, in the order
// the parts are taken.
enum class Copia {
  Texto,     // the text of the column
  Valor,     // the value, an empty one staying empty
  Chave,     // when the key (first column) is not 0, the columns; otherwise all cleared
  Arquivo,   // when the file name is not empty, it as the name and as the shown name
};

// Slots of campos left out of an initialiser are null, and the copy loop stops at the first null.
// A part with three columns fills the array, which ends the loop by itself.
struct ParteTemplate {
  Copia copia;
  const char* campos[3];
};

// Each name is looked up both in qryTemplateExp and in the item, so a column added here must exist
// under the same name in both. For Chave and Arquivo the first name is the one tested, so its
// place in the list matters.
constexpr ParteTemplate kPartesTemplate[] = {
    {Copia::Texto, {"DESCRICAO_PRODUTO"}},
    {Copia::Texto, {"EMBALAGEM_PRIMARIA"}},
    {Copia::Texto, {"EMBALAGEM_SECUNDARIA"}},
    {Copia::Texto, {"ETIQUETA_INTERNA"}},
    {Copia::Texto, {"ETIQUETA_EXTERNA"}},
    {Copia::Texto, {"TESTEIRA"}},
    {Copia::Texto, {"SIF_DIPOA"}},
    {Copia::Valor, {"QUANTIDADE_PECAS"}},
    {Copia::Valor, {"TARA"}},
    {Copia::Texto, {"VALIDADE"}},
    {Copia::Texto, {"PADRAO_LIMPEZA"}},
    {Copia::Valor, {"PREVISAO_INICIO_PRODUCAO"}},
    {Copia::Chave, {"ID_FICHA_TECNICA", "CODIGO_FICHA_TECNICA", "DESC_FICHA_TECNICA"}},
    {Copia::Chave, {"LAYOUT_TESTEIRA", "DESCRICAO_LAYOUT_TESTEIRA"}},
    {Copia::Chave, {"LAYOUT_INTERNA", "DESCRICAO_LAYOUT_INTERNA"}},
    {Copia::Valor, {"PESO_PADRAO"}},
    {Copia::Valor, {"PREVISAO_EMBARQUE"}},
    {Copia::Chave, {"ID_IMAGEM_ETIQUETA", "DESC_IMAGEM_ETIQUETA"}},
    {Copia::Arquivo, {"NOME_ARQUIVO_ETIQUETA", "ARQUIVO"}},
};

const QColor kAzulMarinho(0, 0, 128);

// A key read as a number; an empty one is 0.
double Chave(const dataset::Field& field) { return Vazio(field) ? 0 : field.AsFloat(); }

// An empty source clears the target instead of storing an empty text in it.
void CopiaTexto(dataset::Field& destino, const dataset::Field& origem) {
  if (Vazio(origem))
    destino.Clear();
  else
    destino.SetAsString(origem.AsString());
}

// The link's handlers for the mouse entering, leaving, pressing and
// releasing (a click) the label, through the application's error handling.
class EventosLink : public QObject {
 public:
  // The label is the parent of this object, so Qt deletes the filter together with the label and
  // nobody else has to keep the pointer.
  EventosLink(QLabel* label, TF_OrdemVendaExportacaoDetalheProduto* form) : QObject(label), form_(form) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Enter: dataset::DispatchEvent([this] { form_->lblNomeDocumentoMouseEnter(); }); break;
      case QEvent::Leave: dataset::DispatchEvent([this] { form_->lblNomeDocumentoMouseLeave(); }); break;
      case QEvent::MouseButtonPress: dataset::DispatchEvent([this] { form_->lblNomeDocumentoMouseDown(); }); break;
      // The release first restores the link's colour and then runs the click, each dispatched on
      // its own, so the label no longer looks pressed when the technical sheet is opened.
      case QEvent::MouseButtonRelease:
        dataset::DispatchEvent([this] { form_->lblNomeDocumentoMouseUp(); });
        dataset::DispatchEvent([this] { form_->lblNomeDocumentoClick(); });
        break;
      default: break;
    }
    // False lets the event go on to the label, which still does its own handling; this filter only
    // listens.
    return false;
  }

 private:
  TF_OrdemVendaExportacaoDetalheProduto* form_;
};

}  // namespace

// The queries get their session here and their SQL in the body; they are opened later, by the
// handlers that need them. setupUi has to come before the bindings and ConnectHandlers, since it
// creates the controls they point to.
TF_OrdemVendaExportacaoDetalheProduto::TF_OrdemVendaExportacaoDetalheProduto(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor),
      Q_Nome(&data::DatabaseSession(), "Q_Nome"),
      Q_ArquivoEtiqueta(&data::DatabaseSession(), "Q_ArquivoEtiqueta"),
      Q_ArquivoImagem(&data::DatabaseSession(), "Q_ArquivoImagem"),
      qryTemplateExp(&data::DatabaseSession(), "qryTemplateExp"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheProduto");
  setWindowTitle("Detalhes do Produto");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  // The specification group shows when the showing asks for it.
  grbDadosProdutos->setVisible(false);
  resize(760, 300);

  Q_Nome.SQL.SetText(kNome);
  Q_ArquivoEtiqueta.SQL.SetText(kArquivoEtiqueta);
  Q_ArquivoImagem.SQL.SetText(kArquivoImagem);
  qryTemplateExp.SQL.SetText(kTemplateExp);
  // The double semicolon separates two entries in a Qt file filter, so the user picks either
  // bitmaps or JPEGs. A typed name can still carry another extension, which is why
  // SpeedButton2Click checks the chosen name again.
  for (forms::OpenDialog* dialogo : {&OpenDialog1, &OpenDialog2, &OpenDialog3}) {
    dialogo->FileName = "*.bmp; *.jpg";
    dialogo->Filter = "*.bmp (*.bmp);;*.jpg (*.jpg)";
  }

  ui::DataSource* ds = &editor_.DS_Produto;
  DBRadioGroup1->SetItems({"Peso", "Unidade"}, {"P", "U"}, 2);
  DBCheckBox1->SetValues("1", "0");
  struct Ligacao {
    ui::DataAware* controle;
    const char* campo;
  };
  // Two date controls are bound to each of the two forecast fields. FormShow shows at most one of
  // the two specification panels, and through the shared fields a date reads the same whichever
  // control displays it.
  for (const Ligacao& ligacao : std::initializer_list<Ligacao>{
           {DBEdit1, "CODIGO_PRODUTO"}, {DBText1, "DESC_PRODUTO"}, {DBRadioGroup1, "TIPO_UNIDADE"},
           {DBEdit3, "QUANTIDADE"}, {DBCheckBox1, "RESUMIDO"}, {DBComboBox1, "NOME"},
           {DBEdit4, "VALOR_UNITARIO_FOB"}, {DBEdit5, "VALOR_FRETE"}, {DBEdit2, "VALOR_UNITARIO"},
           {DBText2, "VALOR_TOTAL"}, {DBEdit6, "EMBALAGEM_PRIMARIA"}, {DBEdit7, "EMBALAGEM_SECUNDARIA"},
           {DBEdit8, "ETIQUETA_INTERNA"}, {DBEdit9, "ETIQUETA_EXTERNA"}, {DBEdit10, "TESTEIRA"},
           {DBEdit11, "PADRAO_LIMPEZA"}, {DBEdit12, "DESCRICAO_PRODUTO"}, {DBEdit13, "SIF_DIPOA"},
           {DBEdit14, "QUANTIDADE_PECAS"}, {DBEdit15, "TARA"}, {DBEdit16, "VALIDADE"}, {DBEdit18, "PESO_PADRAO"},
           {DBDateEdit1, "PREVISAO_INICIO_PRODUCAO"}, {DBDateEdit2, "PREVISAO_EMBARQUE"},
           {DBDateEdit3, "PREVISAO_INICIO_PRODUCAO"}, {DBDateEdit4, "PREVISAO_EMBARQUE"},
           {dbedtEtqInterna, "LAYOUT_INTERNA"}, {DBText3, "DESCRICAO_LAYOUT_INTERNA"},
           {dbedtEtqTesteira, "LAYOUT_TESTEIRA"}, {DBText4, "DESCRICAO_LAYOUT_TESTEIRA"},
           {dbedtImagEtiqueta, "ID_IMAGEM_ETIQUETA"}, {DBText5, "DESC_IMAGEM_ETIQUETA"},
           {DBEdit17, "CODIGO_FICHA_TECNICA"}, {DBText6, "DESC_FICHA_TECNICA"}, {DBText7, "ARQUIVO"}})
    ligacao.controle->Bind(ds, ligacao.campo);
  for (ui::DBNumericEdit* quantidade : {DBEdit3, DBEdit14, DBEdit15, DBEdit18}) quantidade->SetDecimals(3);
  for (ui::DBNumericEdit* preco : {DBEdit4, DBEdit5, DBEdit2}) preco->SetDecimals(5);
  // The layouts' codes are numbers kept as text: digits only.
  for (QLineEdit* layout : {dbedtEtqInterna, dbedtEtqTesteira})
    layout->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), layout));
  for (QLineEdit* edit : std::initializer_list<QLineEdit*>{DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10, DBEdit11,
                                                           DBEdit12, DBEdit13})
    Maiusculas(edit);
  PintaLink(kAzulMarinho);
  QFont fonte = lblNomeDocumento->font();
  fonte.setUnderline(true);
  lblNomeDocumento->setFont(fonte);

  ConnectHandlers();
  SetActiveControl(DBEdit1);
  FormCreate();
}

// Wires the events to the handlers through small tables of control and member function, so a new
// control needs only a row in the right table. It relies on the controls already existing.
void TF_OrdemVendaExportacaoDetalheProduto::ConnectHandlers() {
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    // The focused control is read once, before any handler runs. A search moves the focus, and
    // reading it again for each test could pass the same key press to a second control's handler.
    QWidget* focado = QApplication::focusWidget();
    if (focado == DBEdit1) DBEdit1KeyDown(key);
    if (focado == dbedtEtqTesteira) dbedtEtqTesteiraKeyDown(key);
    if (focado == dbedtEtqInterna) dbedtEtqInternaKeyDown(key);
    if (focado == dbedtImagEtiqueta) dbedtImagEtiquetaKeyDown(key);
    if (focado == DBEdit17) DBEdit17KeyDown(key);
  };
  struct Saida {
    ui::DataAware* controle;
    void (TF_OrdemVendaExportacaoDetalheProduto::*handler)();
  };
  // DBEdit18, the standard weight, shares the quantity's handler, so leaving it recalculates the
  // total as well. The lookup controls run the handler that refreshes their description.
  for (const Saida& saida : std::initializer_list<Saida>{
           {DBEdit1, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit1Exit},
           {DBEdit3, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit3Exit},
           {DBEdit18, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit3Exit},
           {DBEdit4, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit4Exit},
           {DBEdit5, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit5Exit},
           {DBEdit2, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit2Exit},
           {dbedtEtqTesteira, &TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqTesteiraExit},
           {dbedtEtqInterna, &TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqInternaExit},
           {dbedtImagEtiqueta, &TF_OrdemVendaExportacaoDetalheProduto::dbedtImagEtiquetaExit},
           {DBEdit17, &TF_OrdemVendaExportacaoDetalheProduto::DBEdit17Exit}})
    saida.controle->OnExit = [this, handler = saida.handler] { (this->*handler)(); };
  // The clicked signal comes from the user's action and not from setChecked, so a value set by
  // program does not run the handler. FormShow therefore calls DBCheckBox1Click itself for an item
  // that is already ticked.
  QObject::connect(DBCheckBox1, &QCheckBox::clicked, this,
                   dataset::Dispatched([this] { DBCheckBox1Click(); }));
  struct Clique {
    ui::SpeedButton* botao;
    void (TF_OrdemVendaExportacaoDetalheProduto::*handler)();
  };
  for (const Clique& clique : {Clique{SpeedButton1, &TF_OrdemVendaExportacaoDetalheProduto::SpeedButton1Click},
                               Clique{btnEtqTesteira, &TF_OrdemVendaExportacaoDetalheProduto::btnEtqTesteiraClick},
                               Clique{btnEtqInterna, &TF_OrdemVendaExportacaoDetalheProduto::btnEtqInternaClick},
                               Clique{btnImagEtiqueta, &TF_OrdemVendaExportacaoDetalheProduto::btnImagEtiquetaClick},
                               Clique{btnFichaTecnica, &TF_OrdemVendaExportacaoDetalheProduto::btnFichaTecnicaClick},
                               Clique{SpeedButton5, &TF_OrdemVendaExportacaoDetalheProduto::SpeedButton5Click},
                               Clique{SpeedButton2, &TF_OrdemVendaExportacaoDetalheProduto::SpeedButton2Click},
                               Clique{SpeedButton3, &TF_OrdemVendaExportacaoDetalheProduto::SpeedButton3Click},
                               Clique{SpeedButton4, &TF_OrdemVendaExportacaoDetalheProduto::SpeedButton4Click}})
    clique.botao->OnClick([this, handler = clique.handler] { (this->*handler)(); });
  new EventosLink(lblNomeDocumento, this);
}

// Looks the field up in the editor's dataset at each call, so a handler works on the row that is
// current at that moment. The reference is writable although the method is const, because the row
// belongs to the editor.
dataset::Field& TF_OrdemVendaExportacaoDetalheProduto::Campo(const char* name) const {
  return editor_.Q_Produto.FieldByName(name);
}

void TF_OrdemVendaExportacaoDetalheProduto::FormShow() {
  TF_DetailGrid5::FormShow();
  dataset::DataSet& parametros = editor_.Q_ParametroExportacao;
  // Without an open parameter row the FOB panel and the unit value keep the state they had.
  if (parametros.Active() && !parametros.IsEmpty()) {
    // When prices are built on the FOB value, the FOB panel appears and the unit value is locked
    // and painted like a disabled field; otherwise the unit value is typed directly.
    const bool baseFob = Parametro(parametros, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
    PanelUnitFOB->setVisible(baseFob);
    DBEdit2->setEnabled(!baseFob);
    PintaFundo(DBEdit2, baseFob ? QPalette::Button : QPalette::Base);
  }
  const bool resumido = DBCheckBox1->isChecked();
  DBComboBox1->setEnabled(resumido);
  PintaFundo(DBComboBox1, resumido ? QPalette::Base : QPalette::Button);
  // Called only for a ticked box, to fill the list of names. The unticked branch of that handler
  // would empty the name's text, and the lines above have already locked the control.
  if (resumido) DBCheckBox1Click();
  HabilitaBotoesArquivo();

  // The form is created once and shown many times, so what one item left behind is reset here.
  // With codigoProdutoAntes back at 0, a second new item with the same product loads the template
  // again instead of being taken as already filled.
  gravaArquivoEtiqueta = false;
  codigoProdutoAntes = 0;
  const Variant ativa = U_DUVKA::ConfigSistema("ATIVA_CAD_PRODUTO_SUPRIMENTO");
  vAtivaCadProdutoSuprimento = !ativa.IsNull() && ativa.AsFloat() == 1;

  // The two switches give three outcomes. Specification 1 with the supply registration at 1 shows
  // only the panel with the dates; specification 1 with the registration off shows the whole
  // group; specification off or null shows neither, whatever the other switch says.
  const Variant especificacao = Parametro(parametros, "UTILIZA_ESPECIFICACAO_PRODUTO");
  const bool usaEspecificacao = !especificacao.IsNull() && especificacao.AsFloat() == 1;
  const bool soDatas = vAtivaCadProdutoSuprimento && usaEspecificacao;
  const bool especificacaoInteira = usaEspecificacao && !soDatas;
  grbDadosProdutos->setVisible(especificacaoInteira);
  pnlDadosAddProduto->setVisible(soDatas);
  // The layout takes the panels shown before the height is set: a height
  // never cuts them short, the screen keeps what its controls need when
  // that is more (the FOB panel's row, larger fonts).
  Body->activate();
  // At most one of these two resizes runs. When neither panel is shown, the height is left as it
  // is.
  if (soDatas) resize(width(), 300);
  if (especificacaoInteira) resize(width(), 700);
}

void TF_OrdemVendaExportacaoDetalheProduto::HabilitaBotoesArquivo() {
  const bool temArquivo = !Vazio(Campo("NOME_ARQUIVO_ETIQUETA"));
  SpeedButton3->setEnabled(temArquivo);
  SpeedButton4->setEnabled(temArquivo);
}

// F3 searches the product even while its button is disabled.
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit1KeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  Key = 0;
  SpeedButton1Click();
}

// Writes the chosen code into the item and then runs the exit handler, so a searched product gets
// the same check, description and template as a typed one. A cancelled search returns null and
// leaves before the item is put into editing.
void TF_OrdemVendaExportacaoDetalheProduto::SpeedButton1Click() {
  SetActiveControl(DBEdit1);
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(kPesquisaProduto, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  // A row being inserted counts as editing and stays in that state, which DBEdit1Exit needs in
  // order to load the template.
  if (!Editing(editor_.Q_Produto)) editor_.Q_Produto.Edit();
  Campo("CODIGO_PRODUTO").SetValue(escolhido);
  DBEdit1Exit();
}

// Checks the product code and fills in its description. An empty code is accepted here and just
// clears the description; an unknown one is refused with a warning. The lookup uses the trimmed
// code, so blanks around it do not matter.
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit1Exit() {
  const std::string codigo = QString::fromStdString(Campo("CODIGO_PRODUTO").AsString()).trimmed().toStdString();
  if (codigo.empty()) {
    Campo("DESC_PRODUTO").Clear();
    return;
  }
  const Variant descricao =
      U_DUVKA::BuscaValor("duvka_ven.produto", "descricao", "codigo_produto", "", Variant::Text(codigo));
  if (descricao.IsNull()) {
    ui::MessageDlg(kProdutoInvalido, ui::mtWarning, {ui::mbOK});
    Campo("DESC_PRODUTO").Clear();
    // Abort ends the handler here, so an unknown product neither gets a description nor reaches
    // the template load.
    dataset::Abort();
  }
  Campo("DESC_PRODUTO").SetValue(descricao);
  // Only a new item takes the template. Changing the product of a stored item replaces the
  // description and leaves its packaging, labels and dates alone. The conversion gives 0 for a
  // code that is no number, which on a fresh showing equals codigoProdutoAntes and loads nothing.
  if (editor_.Q_Produto.State() == dataset::DataSetState::Insert)
    CarregaTemplateExportacao(QString::fromStdString(codigo).toDouble());
}

// The product's code is bound as a whole number, as the stored codes are.
// The label file's buttons follow the name the template gives.
void TF_OrdemVendaExportacaoDetalheProduto::CarregaTemplateExportacao(double Codigo) {
  // Leaving the code again without changing it must not overwrite what the user has typed since.
  // For example, product 120 fills the tare, the user corrects it and passes through the code once
  // more: 120 equals the remembered code and the correction stays.
  if (Codigo == codigoProdutoAntes) return;
  codigoProdutoAntes = Codigo;
  Reabre(qryTemplateExp, {{"CODIGO_PRODUTO", Variant::Integer(std::llround(Codigo))}});
  const bool temTemplate = !qryTemplateExp.IsEmpty();
  // Every listed part is either copied or cleared, also when the product has no template.
  // Otherwise values from a product chosen before would stay in the item under the new one.
  for (const ParteTemplate& parte : kPartesTemplate) {
    const auto origem = [this](const char* campo) -> dataset::Field& { return qryTemplateExp.FieldByName(campo); };
    // Decides once for the whole part. A template with ID_FICHA_TECNICA 15 gives the item the id,
    // code and description; with an empty or 0 id all three are cleared, so no description is left
    // without its key. Without a template row the test stops at temTemplate and no source field is
    // read.
    const bool copiar = temTemplate && (parte.copia == Copia::Chave     ? Chave(origem(parte.campos[0])) != 0
                                       : parte.copia == Copia::Arquivo ? !Vazio(origem(parte.campos[0]))
                                                                       : true);
    // For Arquivo both targets take the first column. A template naming rotulo.jpg puts rotulo.jpg
    // in the name and in ARQUIVO; with no name both are cleared, and the query's placeholder text
    // for ARQUIVO is not copied.
    for (const char* campo : parte.campos) {
      if (!campo) break;
      dataset::Field& destino = Campo(campo);
      if (!copiar)
        destino.Clear();
      else if (parte.copia == Copia::Texto)
        CopiaTexto(destino, origem(campo));
      else if (parte.copia == Copia::Arquivo)
        CopiaTexto(destino, origem(parte.campos[0]));
      else
        destino.SetValue(origem(campo).ReadableValue());
    }
  }
  // Set from the item's field after the copy, so it is true only when a file name really came
  // over. qryTemplateExp stays open on this row, because the editor takes the content from it when
  // the item is posted.
  gravaArquivoEtiqueta = temTemplate && !Vazio(Campo("NOME_ARQUIVO_ETIQUETA"));
  HabilitaBotoesArquivo();
}

void TF_OrdemVendaExportacaoDetalheProduto::DBEdit3Exit() { editor_.CalculaTotalProdutoOrdem(); }
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit4Exit() { editor_.CalculaTotalProdutoOrdem(); }
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit5Exit() { editor_.CalculaTotalProdutoOrdem(); }
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit2Exit() { editor_.CalculaTotalProdutoOrdem(); }

// The names already given to the order's items, for a summarised name.
void TF_OrdemVendaExportacaoDetalheProduto::DBCheckBox1Click() {
  if (!DBCheckBox1->isChecked()) {
    DBComboBox1->setEditText({});
    DBComboBox1->setEnabled(false);
    PintaFundo(DBComboBox1, QPalette::Button);
    return;
  }
  DBComboBox1->setEnabled(true);
  PintaFundo(DBComboBox1, QPalette::Base);
  // The query is run again at each tick and each showing of a ticked item, so the list follows the
  // names stored for the order at that time.
  Reabre(Q_Nome, {{"ID_ORDEM_VENDA", Variant::Float(editor_.MainTable->FieldByName("ID_ORDEM_VENDA").AsFloat())}});
  QStringList nomes;
  for (Q_Nome.First(); !Q_Nome.Eof(); Q_Nome.Next())
    nomes << QString::fromStdString(Q_Nome.FieldByName("NOME").AsString());
  DBComboBox1->SetItems(nomes);
}

// The common path of the four lookup buttons. resultField is the position of the code in the
// search's columns, and must match the order in `sql`. Writing the field does not refresh the
// description, so `exit` is run explicitly afterwards; a cancelled search changes nothing.
void TF_OrdemVendaExportacaoDetalheProduto::Pesquisa(QWidget* edit, const char* sql, int resultField,
                                                     const char* field,
                                                     void (TF_OrdemVendaExportacaoDetalheProduto::*exit)()) {
  SetActiveControl(edit);
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, resultField, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(editor_.Q_Produto)) editor_.Q_Produto.Edit();
  Campo(field).SetValue(escolhido);
  (this->*exit)();
}

void TF_OrdemVendaExportacaoDetalheProduto::btnEtqTesteiraClick() {
  Pesquisa(dbedtEtqTesteira, kPesquisaLayout, 1, "LAYOUT_TESTEIRA",
           &TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqTesteiraExit);
}
void TF_OrdemVendaExportacaoDetalheProduto::btnEtqInternaClick() {
  Pesquisa(dbedtEtqInterna, kPesquisaLayout, 1, "LAYOUT_INTERNA",
           &TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqInternaExit);
}
void TF_OrdemVendaExportacaoDetalheProduto::btnImagEtiquetaClick() {
  Pesquisa(dbedtImagEtiqueta, kPesquisaImagem, 1, "ID_IMAGEM_ETIQUETA",
           &TF_OrdemVendaExportacaoDetalheProduto::dbedtImagEtiquetaExit);
}
void TF_OrdemVendaExportacaoDetalheProduto::btnFichaTecnicaClick() {
  Pesquisa(DBEdit17, kPesquisaFichaTecnica, 2, "CODIGO_FICHA_TECNICA",
           &TF_OrdemVendaExportacaoDetalheProduto::DBEdit17Exit);
}

namespace {

// F3 is used up even when the button is disabled, but then no search opens. This differs from the
// product code, whose F3 ignores the button's state.
void CliqueSeHabilitado(int& Key, ui::SpeedButton* botao) {
  if (Key != Qt::Key_F3) return;
  Key = 0;
  if (botao->isEnabled()) botao->Click();
}

// The description of the code in `codigo` (as a number or as text), or none;
// a numeric key stored as text that is no number (an older row's) finds none.
Variant Descricao(const dataset::Field& codigo, const char* tabela, const char* coluna, const char* chave,
                  bool numerica) {
  // The exit handlers write this result straight into the description field, so a null here
  // empties the description when its code has been removed.
  if (Vazio(codigo)) return {};
  Variant valor = Variant::Text(codigo.AsString());
  // The layouts and the label image are found by a numeric id, the technical sheet by a code
  // compared as text. With the numeric flag, "12" is looked up as 12, while "12A" fails the
  // conversion and yields no description.
  if (numerica) {
    // The code's text read as a number here, not through the field, which
    // would take a text that is no number for a value stored past the server.
    try {
      valor = Variant::Float(dataset::StrToFloat(codigo.AsString()));
    } catch (const dataset::EConvertError&) {
      return {};
    }
  }
  return U_DUVKA::BuscaValor(tabela, coluna, chave, "", valor);
}

}  // namespace

void TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqTesteiraKeyDown(int& Key) { CliqueSeHabilitado(Key, btnEtqTesteira); }
void TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqInternaKeyDown(int& Key) { CliqueSeHabilitado(Key, btnEtqInterna); }
void TF_OrdemVendaExportacaoDetalheProduto::dbedtImagEtiquetaKeyDown(int& Key) {
  CliqueSeHabilitado(Key, btnImagEtiqueta);
}
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit17KeyDown(int& Key) { CliqueSeHabilitado(Key, btnFichaTecnica); }

// This and the next three handlers only refresh a description. A code that matches nothing is not
// refused, unlike an unknown product: its description just becomes empty.
void TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqTesteiraExit() {
  Campo("DESCRICAO_LAYOUT_TESTEIRA")
      .SetValue(Descricao(Campo("LAYOUT_TESTEIRA"), "duvka_ven.layout_exp", "descricao", "id_layout_exp", true));
}
void TF_OrdemVendaExportacaoDetalheProduto::dbedtEtqInternaExit() {
  Campo("DESCRICAO_LAYOUT_INTERNA")
      .SetValue(Descricao(Campo("LAYOUT_INTERNA"), "duvka_ven.layout_exp", "descricao", "id_layout_exp", true));
}
void TF_OrdemVendaExportacaoDetalheProduto::dbedtImagEtiquetaExit() {
  Campo("DESC_IMAGEM_ETIQUETA")
      .SetValue(Descricao(Campo("ID_IMAGEM_ETIQUETA"), "DUVKA_VEN.IMAGEM_ETIQUETA", "DESCRICAO", "ID_IMAGEM_ETIQUETA",
                          true));
}
void TF_OrdemVendaExportacaoDetalheProduto::DBEdit17Exit() {
  Campo("DESC_FICHA_TECNICA")
      .SetValue(Descricao(Campo("CODIGO_FICHA_TECNICA"), "duvka_pcp.ficha_tecnica", "descricao",
                          "codigo_ficha_tecnica", false));
}

// The file that `consulta` gives for the item's `chave` goes under its own
// name into the editor's document folder, which is this user's alone (a name
// that reaches elsewhere is refused), and opens there; nothing without a row.
void TF_OrdemVendaExportacaoDetalheProduto::AbreArquivo(dataset::Query& consulta, const char* chave,
                                                        const char* campoNome, const char* campoConteudo) {
  // `chave` names both the query's parameter and the item's field, so the two must be spelled
  // alike.
  Reabre(consulta, {{chave, Campo(chave).Value()}});
  if (consulta.IsEmpty()) return;
  AbreArquivoTemporario(consulta.FieldByName(campoNome).AsString(), consulta.FieldByName(campoConteudo).AsBytes(),
                        QString::fromStdString(editor_.PastaDocumentos));
}

void TF_OrdemVendaExportacaoDetalheProduto::SpeedButton5Click() {
  AbreArquivo(Q_ArquivoImagem, "ID_IMAGEM_ETIQUETA", "DESCRICAO_ARQUIVO_IMAGEM_JPG", "ARQUIVO_IMAGEM_JPG");
}

// A loaded label file is written into the item at once, with the item's
// save, in one transaction: the item in editing is saved first (a new one,
// so that its row exists), and the file's bytes are written only once the
// item as read is compared with what is stored, so another user's change
// meanwhile refuses the load as it refuses "Grava" and nothing of it is
// written.
void TF_OrdemVendaExportacaoDetalheProduto::SpeedButton2Click() {
  // A cancelled dialog ends here, before the item is saved or changed.
  if (!OpenDialog1.Execute()) return;
  const QString escolhido = OpenDialog1.FileName;
  if (!ExtensaoImagemValida(escolhido)) {
    ui::MessageDlg(" Tipo de Arquivo inválido! ", ui::mtError, {ui::mbOK});
    return;
  }
  const std::string nome = NomeArquivoEscolhido(escolhido);
  // The bytes are read before GravaJunto starts, so reading the file is not part of the save's
  // transaction.
  sql::Bytes conteudo = LeArquivo(escolhido);
  dataset::Query& item = editor_.Q_Produto;
  // Saves the pending item as the first step of the load. The flag is cleared before Grava,
  // because otherwise the editor would also copy the template's file content when the item is
  // posted. The item returns to editing so that the next step can set the file name.
  const auto gravaItem = [&] {
    gravaArquivoEtiqueta = false;
    Grava();
    item.Edit();
  };
  // An item that is not being edited has nothing to save first, so the first step is then null.
  // The second step reads the item's id when it runs, after a new item has been saved, and it
  // moves the bytes away, so it can be run only once per load.
  forms::GravaJunto(*this, item, Editing(item) ? std::function<void()>(gravaItem) : nullptr, [&] {
    editor_.GravaArquivoEtiqueta(Campo("ID_ORDEM_VENDA_ITEM").Value(), std::move(conteudo));
    // Needed when there was no first step: the item is then still being browsed and its fields
    // could not be written.
    if (!Editing(item)) item.Edit();
    Campo("NOME_ARQUIVO_ETIQUETA").SetAsString(nome);
    Campo("ARQUIVO").SetAsString(nome);
    item.Post();
  });
  // The post ended the editing, so the item is reopened for the user to go on in the form. The
  // buttons are refreshed afterwards, since the item now has a file name.
  item.Edit();
  HabilitaBotoesArquivo();
}

// Opens the content stored in the table for this item, not anything still waiting in the form.
void TF_OrdemVendaExportacaoDetalheProduto::SpeedButton3Click() {
  AbreArquivo(Q_ArquivoEtiqueta, "ID_ORDEM_VENDA_ITEM", "NOME_ARQUIVO_ETIQUETA", "ARQUIVO_ETIQUETA");
}

// The stored content stays in the table, no longer offered; the template's
// content is not written over the removal either.
void TF_OrdemVendaExportacaoDetalheProduto::SpeedButton4Click() {
  // The name is cleared in the row being edited, so the removal reaches the table with the item's
  // save.
  if (!Editing(editor_.Q_Produto)) editor_.Q_Produto.Edit();
  Campo("NOME_ARQUIVO_ETIQUETA").Clear();
  Campo("ARQUIVO").Clear();
  gravaArquivoEtiqueta = false;
  HabilitaBotoesArquivo();
}

// The item's product alone goes to the technical sheet, previewed in its
// export layout.
void TF_OrdemVendaExportacaoDetalheProduto::lblNomeDocumentoClick() {
  U_DUVKA::LimpaClausulaIn(1);
  // The sheet form has no parent and is destroyed when this handler ends. Its exit handler is
  // called by hand because setting the text by program does not leave the control, and the preview
  // is started through the form's own button handler after the layout boxes are set.
  const auto ficha = std::make_unique<TF_RFichaTecnica>(nullptr);
  ficha->edtProduto->setText(QString::fromStdString(Campo("CODIGO_PRODUTO").AsString()));
  ficha->edtProdutoExit();
  ficha->ckbLayoutComercial->setChecked(false);
  ficha->ckbLayoutExportacao->setChecked(true);
  ficha->B_VisualizaClick(ficha->B_Visualiza);
}

// Changes the text colour on a copy of the palette and sets it back, so the label's other colours
// are kept.
void TF_OrdemVendaExportacaoDetalheProduto::PintaLink(const QColor& cor) {
  QPalette paleta = lblNomeDocumento->palette();
  paleta.setColor(QPalette::WindowText, cor);
  lblNomeDocumento->setPalette(paleta);
}

void TF_OrdemVendaExportacaoDetalheProduto::lblNomeDocumentoMouseEnter() {
  lblNomeDocumento->setCursor(Qt::PointingHandCursor);
  QFont fonte = lblNomeDocumento->font();
  fonte.setBold(true);
  fonte.setUnderline(true);
  lblNomeDocumento->setFont(fonte);
}

// Undoes the bold and the hand cursor of the mouse entering; the underline stays, since the label
// carries it from the constructor on. The colour is not touched here, as it follows the press and
// release.
void TF_OrdemVendaExportacaoDetalheProduto::lblNomeDocumentoMouseLeave() {
  lblNomeDocumento->unsetCursor();
  QFont fonte = lblNomeDocumento->font();
  fonte.setBold(false);
  fonte.setUnderline(true);
  lblNomeDocumento->setFont(fonte);
}

void TF_OrdemVendaExportacaoDetalheProduto::lblNomeDocumentoMouseDown() { PintaLink(Qt::red); }
void TF_OrdemVendaExportacaoDetalheProduto::lblNomeDocumentoMouseUp() { PintaLink(kAzulMarinho); }

}  // namespace duvka::exportorder
