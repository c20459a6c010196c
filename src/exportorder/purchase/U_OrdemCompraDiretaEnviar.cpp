/*
 * Sends approved purchase orders to their suppliers, either as an e-mail notification with a PDF
 * attached or on paper through a preview. The selection is held at two levels: Q_FornecedorGrid
 * has the supplier rows the user edits, Q_FornecedorOrdem the order rows that are really sent, and
 * the grid's validation handlers copy each change from the first to the second. Both read the
 * order numbers and years stored in CLAUSULA_IN under keys 20 and 21. Sending handles the
 * electronic orders one by one, then shows the paper ones in one report. Both paths share
 * ppReport1, so each sets its device before use.
 */
#include "exportorder/purchase/U_OrdemCompraDiretaEnviar.h"

#include <QFileInfo>
#include <QHBoxLayout>

#include <cstdint>

#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "forms/print/U_PreviewXE.h"
#include "forms/xe/U_NotifyXE.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Errors.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

// The constructor does not set this pointer; the destructor resets it.
TF_OrdemCompraDiretaEnviar* F_OrdemCompraDiretaEnviar = nullptr;

namespace {

using dataset::Variant;
namespace U_DUVKA7 = data::U_DUVKA7;

// Compared as text to choose between paper and e-mail, so it must stay equal to the DECODE results
// in both supplier queries and to the pick list entry. A value that differs from it, "Web"
// included, is handled as electronic.
constexpr const char* kImpresso = "Impresso";
// The PDF of an electronic delivery, rewritten for each order.
constexpr const char* kArquivoOrdemCompra = "ORDEM_COMPRA.PDF";
// The same process number stands as a literal 2 in the SQL of Q_DadosEmail and in the checks of
// ConfereEnvioEmail, so a change has to reach all of them.
constexpr int kProcessoOrdemCompra = 2;
// The two CLAUSULA_IN keys that b_EnviarClick clears and fills. They must differ from 20 and 21,
// which hold the selection that the supplier queries read.
constexpr int kChaveImpressos = 1;
constexpr int kChaveEletronicos = 2;

// Shows the message and ends the operation silently.
[[noreturn]] void Interrompe(const QString& text, ui::MsgDlgType type = ui::mtError) {
  ui::MessageDlg(text, type, {ui::mbOK});
  dataset::Abort();
}

// Unlike Interrompe this returns, so the caller goes on after the message.
void Aviso(const QString& text) { ui::MessageDlg(text, ui::mtWarning, {ui::mbOK}); }

QString Texto(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// All queries use the second connection session, as does the update in AtualizarOrdemCompra, so
// reads and writes of this form go through the same session.
TF_OrdemCompraDiretaEnviar::TF_OrdemCompraDiretaEnviar(QWidget* AOwner)
    : forms::TCF_Single_FormXE(AOwner),
      Q_FornecedorGrid(&data::SecondConnectionSession(), "Q_FornecedorGrid"),
      DS_FornecedorGrid(&Q_FornecedorGrid),
      Q_FornecedorOrdem(&data::SecondConnectionSession(), "Q_FornecedorOrdem"),
      Q_Remetente(&data::SecondConnectionSession(), "Q_Remetente"),
      DS_Remetente(&Q_Remetente),
      Q_DadosEmpresa(&data::SecondConnectionSession(), "Q_DadosEmpresa"),
      Q_DadosEmail(&data::SecondConnectionSession(), "Q_DadosEmail"),
      Q_EmailEntidade(&data::SecondConnectionSession(), "Q_EmailEntidade"),
      Q_Relatorio(&data::SecondConnectionSession(), "Q_Relatorio"),
      Q_Solicitacao(&data::SecondConnectionSession(), "Q_Solicitacao"),
      Q_Pagamento(&data::SecondConnectionSession(), "Q_Pagamento"),
      Q_CondicaoFE(&data::SecondConnectionSession(), "Q_CondicaoFE"),
      Q_CondicaoF(&data::SecondConnectionSession(), "Q_CondicaoF"),
      Q_Observacao(&data::SecondConnectionSession(), "Q_Observacao") {
  Build();
  BuildReport();
}

TF_OrdemCompraDiretaEnviar::~TF_OrdemCompraDiretaEnviar() {
  // The pointer is reset only when it names this instance; destroying one form leaves a pointer to
  // another intact.
  if (F_OrdemCompraDiretaEnviar == this) F_OrdemCompraDiretaEnviar = nullptr;
}

// Creates the controls and gives the queries their SQL, but opens none of them. Q_Remetente waits
// for FormShow, which sets its parameters.
void TF_OrdemCompraDiretaEnviar::Build() {
  setObjectName("F_OrdemCompraDiretaEnviar");
  setWindowTitle("Enviar Orden(s) de Compra");
  resize(640, 420);
  b_Enviar = AddToolBarButton("b_Enviar", "&Enviar", "Enviar a(s) orden(s) de compra");
  b_Enviar->OnClick([this] { b_EnviarClick(); });
  b_SelecionarTodos =
      AddToolBarButton("b_SelecionarTodos", "Se&lecionar Todos", "Selecionar todos os fornecedores");
  b_SelecionarTodos->OnClick([this] { b_SelecionarTodosClick(); });
  Enviar1 = Main_PopupMenu->AddItem("Enviar1", "&Enviar", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Enviar1Click(); });
  SelecionarTodos1 = Main_PopupMenu->AddItem("SelecionarTodos1", "Se&lecionar Todos", QKeySequence(Qt::CTRL | Qt::Key_L),
                                             [this] { SelecionarTodos1Click(); });

  pnlRemetente = new QFrame(this);
  pnlRemetente->setObjectName("pnlRemetente");
  auto* remetente = new QHBoxLayout(pnlRemetente);
  lblRemetente = new QLabel("Remetente", pnlRemetente);
  lblRemetente->setObjectName("lblRemetente");
  cmbRemetente = new ui::DBLookupComboBox(pnlRemetente, "cmbRemetente");
  // The address is both key and shown text, because the list mixes the process default with the
  // user's own addresses and the two have no common id.
  cmbRemetente->SetList(&DS_Remetente, "REMETENTE_DEFAULT", "REMETENTE_DEFAULT");
  cmbRemetente->setMinimumWidth(320);
  remetente->addWidget(lblRemetente);
  remetente->addWidget(cmbRemetente);
  remetente->addStretch();
  Body->addWidget(pnlRemetente);
  cxGridFornecedor = new ui::Grid(this);
  cxGridFornecedor->setObjectName("cxGridFornecedor");
  Body->addWidget(cxGridFornecedor, 1);
  // Needs cxGridFornecedor, to which it adds the view, so it cannot come earlier.
  BuildGrid();

  // FORMA_ENVIO and ENVIAR_ORDEM are computed columns, so edits to them stay in the cache as the
  // user's choice for this sending. The table itself is changed by AtualizarOrdemCompra.
  Q_FornecedorGrid.CachedUpdates = true;
  // One row stands for all the chosen orders of a supplier, and MIN decides its first tick. Orders
  // with ENVIADA 1 and 0 have the minimum 0, which gives ENVIAR_ORDEM 1; with 1 and 1 the minimum
  // is 1 and the box starts empty.
  Q_FornecedorGrid.SQL.SetText(
      "SELECT /*PRG# 7410*/ F.CODIGO_FORNECEDOR,\n"
      "       NVL(F.NOME_FANTASIA, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
      "       DECODE(F.FORMA_ENVIO_COTACAO, 'F', 'Impresso', 'W', 'Web', 'E-Mail') FORMA_ENVIO,\n"
      "       DECODE(MIN(OC.ENVIADA), 1, 0, 1) ENVIAR_ORDEM\n"
      "  FROM DUVKA_MAT.ORDEM_COMPRA OC, DUVKA_MAT.FORNECEDOR F\n"
      " WHERE F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
      "   AND OC.APROVADO = 'S'\n"
      "   AND OC.ANO_ORDEM_COMPRA IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 21)\n"
      "   AND OC.NUMERO_ORDEM_COMPRA IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 20)\n"
      " GROUP BY F.CODIGO_FORNECEDOR, NVL(F.NOME_FANTASIA, F.RAZAO_SOCIAL),\n"
      "          DECODE(F.FORMA_ENVIO_COTACAO, 'F', 'Impresso', 'W', 'Web', 'E-Mail')\n"
      " ORDER BY 2");
  Q_FornecedorGrid.AfterOpen = [this](dataset::DataSet& dataSet) { Q_FornecedorGridAfterOpen(dataSet); };
  Q_FornecedorOrdem.CachedUpdates = true;
  // Here the tick is worked out for each order. A supplier with one order at ENVIADA 1 and one at
  // 0 is ticked in the grid, yet only the second order starts at 1, so the one already sent is not
  // repeated unless the user sets the tick anew or selects all.
  Q_FornecedorOrdem.SQL.SetText(
      "SELECT /*PRG# 7410*/ F.CODIGO_FORNECEDOR,\n"
      "       NVL(F.NOME_FANTASIA, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
      "       F.E_MAIL E_MAIL_FORNECEDOR, F.NOME_VENDEDOR,\n"
      "       DECODE(F.FORMA_ENVIO_COTACAO, 'F', 'Impresso', 'W', 'Web', 'E-Mail') FORMA_ENVIO,\n"
      "       DECODE(OC.ENVIADA, 1, 0, 1) ENVIAR_ORDEM,\n"
      "       OC.CODIGO_EMPRESA, OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, F.ID_ENTIDADE,\n"
      "       OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA ORDEM_COMPRA_FORNECEDOR\n"
      "  FROM DUVKA_MAT.ORDEM_COMPRA OC, DUVKA_MAT.FORNECEDOR F\n"
      " WHERE F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
      "   AND OC.APROVADO = 'S'\n"
      "   AND OC.ANO_ORDEM_COMPRA IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 21)\n"
      "   AND OC.NUMERO_ORDEM_COMPRA IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 20)\n"
      " ORDER BY F.CODIGO_FORNECEDOR, OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA");
  // ORDEM puts the process default before the user's own addresses. This matters because
  // ConfereEnvioEmail takes the current row, which is the first one when nothing was chosen in the
  // combo.
  Q_Remetente.SQL.SetText(
      "SELECT /*PRG# 7410*/ 1 ORDEM, P.REMETENTE_DEFAULT\n"
      "  FROM DUVKA.PROCESSO_NOTIFICACAO P\n"
      " WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO\n"
      "UNION ALL\n"
      "SELECT 2 ORDEM, EE.EMAIL REMETENTE_DEFAULT\n"
      "  FROM DUVKA_RH.FUNCIONARIO FU, DUVKA_VEN.ENTIDADE_EMAIL EE\n"
      " WHERE EE.ID_ENTIDADE = FU.ID_ENTIDADE\n"
      "   AND TRIM(FU.USERNAME) = :USUARIO\n"
      " ORDER BY 1, 2");
  // The buyer's name is that of the user given in USUARIO, found through the employee record, not
  // a name stored with the order.
  Q_DadosEmpresa.SQL.SetText(
      "SELECT /*PRG# 7410*/ E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMPRESA,\n"
      "       E.FONE FONE_EMPRESA, E.E_MAIL_COMPRADOR, EN.NOME NOME_COMPRADOR, PM.LINK_COTACAO_WEB\n"
      "  FROM DUVKA_MAT.PARAMETRO_MATERIAIS PM, DUVKA_FIS.EMPRESA E, DUVKA_RH.FUNCIONARIO FU, DUVKA_VEN.ENTIDADE EN\n"
      " WHERE PM.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "   AND E.CODIGO_EMPRESA = PM.CODIGO_EMPRESA\n"
      "   AND TRIM(FU.USERNAME) = :USUARIO\n"
      "   AND EN.ID_ENTIDADE = FU.ID_ENTIDADE");
  // ID_ORDEM_COMPRA joins year and number as text and turns the result into a number: 2024 and 153
  // give 2024153, which becomes the notification's key. All joins are inner, so a missing text,
  // process or parameter row gives no row at all, and ConfereEnvioEmail then works out which one
  // is absent.
  Q_DadosEmail.SQL.SetText(
      "SELECT /*PRG# 7410*/ TO_NUMBER(OC.ANO_ORDEM_COMPRA || OC.NUMERO_ORDEM_COMPRA) ID_ORDEM_COMPRA,\n"
      "       PM.ID_AUTO_TEXTO_ORDEM_COMPRA, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, F.RAZAO_SOCIAL,\n"
      "       PN.ID_PROCESSO_NOTIFICACAO, PM.CODIGO_EMPRESA, PN.TAMANHO_MAXIMO_ANEXO\n"
      "  FROM DUVKA_MAT.ORDEM_COMPRA OC, DUVKA_MAT.FORNECEDOR F, DUVKA_MAT.PARAMETRO_MATERIAIS PM,\n"
      "       DUVKA.AUTO_TEXTO AT, DUVKA.PROCESSO_NOTIFICACAO PN\n"
      " WHERE OC.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA\n"
      "   AND OC.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
      "   AND OC.APROVADO = 'S'\n"
      "   AND F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
      "   AND F.ID_ENTIDADE = :ID_ENTIDADE\n"
      "   AND PM.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "   AND AT.ID_AUTO_TEXTO = PM.ID_AUTO_TEXTO_ORDEM_COMPRA\n"
      "   AND PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO\n"
      "   AND PN.ID_PROCESSO_NOTIFICACAO = 2");
  Q_EmailEntidade.SQL.SetText(
      "SELECT /*PRG# 7410*/ EE.EMAIL FROM DUVKA_VEN.ENTIDADE_EMAIL EE\n"
      " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE AND EE.TIPO_MAIL = 'CP'");

  // The IDS_ keys in the second list are read back by GetText in b_EnviarClick, so a renamed key
  // has to change in both places.
  siLang_F_OrdemCompraDiretaEnviar = std::make_unique<ui::Translator>(
      this,
      std::vector<ui::TranslatedText>{
          {"F_OrdemCompraDiretaEnviar", "Enviar Orden(s) de Compra", "Enviar Orden(s) de Compra", ""},
          {"Sair1", "&Sair", "&Salir", ""},
          {"B_Sair", "&Sair", "&Salir", ""},
          {"b_SelecionarTodos", "Se&lecionar Todos", "Se&leccionar Todo", ""},
          {"SelecionarTodos1", "Se&lecionar Todos", "Se&leccionar Todo", ""},
          {"DBTVFornecedorCODIGO_FORNECEDOR", "Código", "Codigo", ""},
          {"DBTVFornecedorRAZAO_SOCIAL_FORNECEDOR", "Fornecedor", "Proveedor", ""},
          {"DBTVFornecedorENVIAR_ORDEM", "Enviar", "Enviar", ""},
      },
      std::vector<ui::TranslatedText>{
          {"IDS_SemFornecedor", "É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !",
           "¡Es necesario informar el(los) proveedor(es) a quien(es) desea enviar la orden de compra!", ""},
          {"IDS_ConfirmaEmail", "Deseja enviar o E-Mail para todos os fornecedores selecionados ?",
           "¿Desea enviar el E-Mail a todos los proveedores seleccionados?", ""},
      });
  OnShow = [this] { FormShow(); };
}

// Rows can be neither added nor deleted, as each stands for a supplier found by the query. The
// code and name columns are closed to editing, which leaves the delivery format and the tick to
// the user.
void TF_OrdemCompraDiretaEnviar::BuildGrid() {
  DBTVFornecedor = cxGridFornecedor->AddView("DBTVFornecedor", &DS_FornecedorGrid);
  DBTVFornecedor->OptionsData.Inserting = false;
  DBTVFornecedor->OptionsData.Appending = false;
  DBTVFornecedor->OptionsData.Deleting = false;
  ui::ViewColumn* codigo = DBTVFornecedor->AddColumn("DBTVFornecedorCODIGO_FORNECEDOR", "CODIGO_FORNECEDOR", "Código");
  codigo->SetEditing(false);
  codigo->SetWidth(60);
  ui::ViewColumn* fornecedor =
      DBTVFornecedor->AddColumn("DBTVFornecedorRAZAO_SOCIAL_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "Fornecedor");
  fornecedor->SetEditing(false);
  fornecedor->SetWidth(300);
  ui::ViewColumn* formato = DBTVFornecedor->AddColumn("DBTVFornecedorFORMATO_ENVIO", "FORMA_ENVIO", "Formato Envio");
  formato->Properties.Kind = ui::EditorKind::PickList;
  // These texts are copied into the order rows and compared with kImpresso, so they must match the
  // DECODE results letter for letter.
  formato->Properties.Items = {kImpresso, "E-Mail", "Web"};
  formato->Properties.ImmediatePost = true;
  formato->SetWidth(110);
  formato->OnValidate = [this](ui::ViewColumn& column, QString& value) {
    DBTVFornecedorFORMATO_ENVIOPropertiesValidate(column, value);
  };
  ui::ViewColumn* enviar = DBTVFornecedor->AddColumn("DBTVFornecedorENVIAR_ORDEM", "ENVIAR_ORDEM", "Enviar");
  enviar->Properties.Kind = ui::EditorKind::CheckBox;
  // The checked value is the text "1", the same one the validation handler tests for and the
  // number 1 that the sending loops look for.
  enviar->Properties.ValueChecked = "1";
  enviar->Properties.ValueUnchecked = "0";
  enviar->Properties.ImmediatePost = true;
  enviar->SetWidth(60);
  enviar->OnValidate = [this](ui::ViewColumn& column, QString& value) {
    DBTVFornecedorENVIAR_ORDEMPropertiesValidate(column, value);
  };
}

// Reopens the sender list on each show, so it follows the current database user. It is closed
// first so that Open runs the query with the new parameters.
void TF_OrdemCompraDiretaEnviar::FormShow() {
  B_Sair->setToolTip("Fechar a tela");
  Sair1->setText("&Sair");
  DBTVFornecedor->ColumnByField("FORMA_ENVIO")->SetCaption("Formato Envio");
  Q_Remetente.Close();
  Q_Remetente.ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsInteger(kProcessoOrdemCompra);
  Q_Remetente.ParamByName("USUARIO").SetAsString(U_DUVKA7::UsuarioBanco());
  Q_Remetente.Open();
}

// Opening the supplier list also reloads the order rows, so both levels start from the same data
// and earlier choices in the order rows are dropped.
void TF_OrdemCompraDiretaEnviar::Q_FornecedorGridAfterOpen(dataset::DataSet&) {
  Q_FornecedorOrdem.Close();
  Q_FornecedorOrdem.Open();
}

// Writes one grid change to every order row of the same supplier. The supplier comes from the grid
// query's current row, so that query must stand on the edited row; the new value comes as an
// argument. With three orders for supplier 40, a change to "Impresso" rewrites three rows and
// leaves Q_FornecedorOrdem at its end.
void TF_OrdemCompraDiretaEnviar::PropagaFornecedor(const char* field, const QString& value) {
  const Variant fornecedor = Q_FornecedorGrid.FieldByName("CODIGO_FORNECEDOR").Value();
  for (Q_FornecedorOrdem.First(); !Q_FornecedorOrdem.Eof(); Q_FornecedorOrdem.Next()) {
    if (Q_FornecedorOrdem.FieldByName("CODIGO_FORNECEDOR").AsFloat() != fornecedor.AsFloat()) continue;
    Q_FornecedorOrdem.Edit();
    Q_FornecedorOrdem.FieldByName(field).SetAsString(value.toStdString());
    Q_FornecedorOrdem.Post();
  }
}

void TF_OrdemCompraDiretaEnviar::DBTVFornecedorFORMATO_ENVIOPropertiesValidate(ui::ViewColumn&, QString& DisplayValue) {
  PropagaFornecedor("FORMA_ENVIO", DisplayValue);
}

void TF_OrdemCompraDiretaEnviar::DBTVFornecedorENVIAR_ORDEMPropertiesValidate(ui::ViewColumn&, QString& DisplayValue) {
  // Anything other than "1" is stored as "0", so the order rows receive only these two values from
  // the grid.
  PropagaFornecedor("ENVIAR_ORDEM", DisplayValue == "1" ? "1" : "0");
}

// Ticks both levels directly and does not depend on the grid's validation handlers. Orders that
// started at 0 because they were already sent are ticked too, and will be sent again.
void TF_OrdemCompraDiretaEnviar::b_SelecionarTodosClick() {
  for (dataset::Query* rows : {&Q_FornecedorOrdem, &Q_FornecedorGrid}) {
    for (rows->First(); !rows->Eof(); rows->Next()) {
      rows->Edit();
      rows->FieldByName("ENVIAR_ORDEM").SetAsInteger(1);
      rows->Post();
    }
  }
}

// The menu entries press the toolbar buttons, so each action has a single path.
void TF_OrdemCompraDiretaEnviar::SelecionarTodos1Click() { b_SelecionarTodos->Click(); }

void TF_OrdemCompraDiretaEnviar::Enviar1Click() { b_Enviar->Click(); }

void TF_OrdemCompraDiretaEnviar::b_EnviarClick() {
  // Both lists are emptied first; numbers left from an earlier sending would otherwise mix with
  // this one.
  U_DUVKA7::LimpaClausulaIn(kChaveImpressos);
  U_DUVKA7::LimpaClausulaIn(kChaveEletronicos);
  int contador = 0;
  bool eletronico = false;
  for (Q_FornecedorOrdem.First(); !Q_FornecedorOrdem.Eof(); Q_FornecedorOrdem.Next()) {
    if (Q_FornecedorOrdem.FieldByName("ENVIAR_ORDEM").AsInteger() != 1) continue;
    ++contador;
    // Each ticked order goes into exactly one list. With three orders marked "Impresso", "Web" and
    // "E-Mail", the first goes under key 1, the other two under key 2, and eletronico becomes
    // true.
    const bool impresso = Q_FornecedorOrdem.FieldByName("FORMA_ENVIO").AsString() == kImpresso;
    U_DUVKA7::InsereClausulaIn(impresso ? kChaveImpressos : kChaveEletronicos,
                               Variant::Float(Q_FornecedorOrdem.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat()));
    eletronico = eletronico || !impresso;
  }
  // Interrompe does not return, so with no order ticked nothing is asked, sent or shown.
  if (contador == 0) Interrompe(siLang_F_OrdemCompraDiretaEnviar->GetText("IDS_SemFornecedor"));
  // The question appears only when there is an electronic order. Answering no skips the e-mails,
  // but the paper orders are still shown below.
  if (eletronico && ui::MessageDlg(siLang_F_OrdemCompraDiretaEnviar->GetText("IDS_ConfirmaEmail"), ui::mtConfirmation,
                                   {ui::mbYes, ui::mbNo}) == ui::mrYes)
    EnviaEletronicos();
  MostraImpressos();
}

// Handles one order per pass: checks the data, prints the PDF, builds the notification and marks
// the order as sent only if that worked. The order of these steps matters, because
// GerarNotificacao reads the size of the finished file and uses the Q_DadosEmail row that
// ConfereEnvioEmail opened.
void TF_OrdemCompraDiretaEnviar::EnviaEletronicos() {
  const QString pasta = files::PrivateTempFolder();
  for (Q_FornecedorOrdem.First(); !Q_FornecedorOrdem.Eof(); Q_FornecedorOrdem.Next()) {
    if (Q_FornecedorOrdem.FieldByName("ENVIAR_ORDEM").AsInteger() != 1 ||
        Q_FornecedorOrdem.FieldByName("FORMA_ENVIO").AsString() == kImpresso)
      continue;
    const auto ordem = [this](const char* field) { return Q_FornecedorOrdem.FieldByName(field).AsFloat(); };
    Q_DadosEmpresa.Close();
    Q_DadosEmpresa.ParamByName("CODIGO_EMPRESA").SetAsFloat(ordem("CODIGO_EMPRESA"));
    Q_DadosEmpresa.ParamByName("USUARIO").SetAsString(U_DUVKA7::UsuarioBanco());
    Q_DadosEmpresa.Open();
    // False skips this order alone. A configuration error inside the check aborts the whole run
    // instead, and orders already handled keep their sent mark.
    if (!ConfereEnvioEmail()) continue;

    // The number comes before the year here, the reverse of AtualizarOrdemCompra.
    AbreRelatorio(kChaveEletronicos, ordem("NUMERO_ORDEM_COMPRA"), ordem("ANO_ORDEM_COMPRA"));
    // The file name is the same for all orders, so a folder is requested on each pass to keep the
    // attachments apart. The name is appended directly, so the folder path has to end with a
    // separator.
    const QString arquivo = files::NewDocumentFolder(pasta) + kArquivoOrdemCompra;  // one per supplier
    files::CreatePrivateFile(arquivo);
    ppReport1.deviceType = report::banded::DeviceType::PdfFile;
    ppReport1.textFileName = arquivo;
    ppReport1.showPrintDialog = false;
    // Off on this path, because the order is marked further down, after its notification was
    // accepted.
    marcaAoImprimir_ = false;
    report::banded::PrintReport(ppReport1);

    auto entidade = std::make_unique<forms::TEntidade>();
    entidade->idEntidade = Q_FornecedorOrdem.FieldByName("ID_ENTIDADE").Value();
    const auto empresa = [this](const char* field) { return Q_DadosEmpresa.FieldByName(field).Value(); };
    const auto linha = [this](const char* field) { return Q_FornecedorOrdem.FieldByName(field).Value(); };
    const std::pair<const char*, Variant> tags[] = {
        {"<LISTA_ANEXO>", Variant::Text(kArquivoOrdemCompra)},
        {"<NUMERO_ORDEM_COMPRA>", linha("ORDEM_COMPRA_FORNECEDOR")},
        {"<LINK_COTACAO>", empresa("LINK_COTACAO_WEB")},
        {"<NOME_COMPRADOR>", empresa("NOME_COMPRADOR")},
        {"<E_MAIL_COMPRADOR>", empresa("E_MAIL_COMPRADOR")},
        {"<RAZAO_SOCIAL_EMPRESA>", empresa("RAZAO_SOCIAL_EMPRESA")},
        {"<ENDERECO_EMPRESA>", empresa("ENDERECO_EMPRESA")},
        {"<FONE_EMPRESA>", empresa("FONE_EMPRESA")},
        {"<RAZAO_SOCIAL_FORNECEDOR>", linha("RAZAO_SOCIAL_FORNECEDOR")},
        {"<NOME_VENDEDOR>", linha("NOME_VENDEDOR")},
    };
    for (const auto& [variavel, valor] : tags) entidade->adicionarTag(Variant::Text(variavel), valor);
    // Ownership of entidade passes to the notification here, so the tags have to be added before
    // this call and entidade must not be used after it.
    if (GerarNotificacao(std::move(entidade), arquivo.toStdString()))
      AtualizarOrdemCompra(ordem("ANO_ORDEM_COMPRA"), ordem("NUMERO_ORDEM_COMPRA"));
  }
}

// Called whether or not a paper order was chosen; an empty report query ends it before the preview
// opens. The row current after opening decides the captions for the whole report.
void TF_OrdemCompraDiretaEnviar::MostraImpressos() {
  AbreRelatorio(kChaveImpressos, 0, 0);
  if (Q_Relatorio.IsEmpty()) return;
  const bool porData = Q_Relatorio.FieldByName("IMPRIME_PRAZO_PGTO_OC").AsString() == "D";
  lblDataVencimento->caption = porData ? "Data Vencimento" : "Dias Vencimento";
  txtDataVencimento->field = porData ? "DATA_VENCIMENTO" : "DIAS";
  // Set again on each call, since the label keeps the "Valor" that the branch below may have given
  // it in an earlier one.
  lblValorParcela->caption = "Valor Parcela";
  // Format 1 overrides the choice between date and days: even when IMPRIME_PRAZO_PGTO_OC is not
  // "D", the column is headed "Forma Pagamento" and takes DATA_VENCIMENTO.
  if (Q_Relatorio.FieldByName("FORMATO_CONDICAO_PAGAMENTO").AsInteger() == 1) {
    lblDataVencimento->caption = "Forma Pagamento";
    txtDataVencimento->field = "DATA_VENCIMENTO";
    lblValorParcela->caption = "Valor";
  }
  // Switches the shared report back to the screen, as EnviaEletronicos leaves it set to a PDF
  // file.
  ppReport1.deviceType = report::banded::DeviceType::Screen;
  marcaAoImprimir_ = true;
  forms::TCF_PreviewXE preview(this);
  preview.Execute(ppReport1);
}

// Tells whether the current order can be mailed. A supplier without a purchasing address gives a
// warning and false, so the loop goes on; missing configuration goes through Interrompe and stops
// the run. On true, Q_DadosEmail stays open on this order for GerarNotificacao.
bool TF_OrdemCompraDiretaEnviar::ConfereEnvioEmail() {
  const auto linha = [this](const char* field) -> dataset::Field& { return Q_FornecedorOrdem.FieldByName(field); };
  Q_DadosEmail.Close();
  Q_DadosEmail.ParamByName("CODIGO_EMPRESA").SetValue(linha("CODIGO_EMPRESA").Value());
  Q_DadosEmail.ParamByName("ID_ENTIDADE").SetValue(linha("ID_ENTIDADE").Value());
  Q_DadosEmail.ParamByName("ANO_ORDEM_COMPRA").SetValue(linha("ANO_ORDEM_COMPRA").Value());
  Q_DadosEmail.ParamByName("NUMERO_ORDEM_COMPRA").SetValue(linha("NUMERO_ORDEM_COMPRA").Value());
  Q_DadosEmail.Open();
  if (Q_DadosEmail.IsEmpty()) {
    // The main query found nothing, so the cause is narrowed down from the most specific to the
    // general: no text id in the parameters, then a text without its notification process, then
    // the closing message, which also covers a company without a parameter row.
    const auto parametros =
        U_DUVKA7::BuscaValores("DUVKA_MAT.PARAMETRO_MATERIAIS", "ID_AUTO_TEXTO_ORDEM_COMPRA", "CODIGO_EMPRESA", "",
                               linha("CODIGO_EMPRESA").Value());
    if (parametros && parametros->ParamByName("ID_AUTO_TEXTO_ORDEM_COMPRA").AsString().empty())
      Interrompe(
          "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por "
          "favor verifique.");
    if (parametros &&
        U_DUVKA7::BuscaValor("DUVKA.AUTO_TEXTO", "ID_AUTO_TEXTO", "ID_AUTO_TEXTO",
                             "ID_PROCESSO_NOTIFICACAO = 2 AND EXISTS (SELECT 1 FROM DUVKA.PROCESSO_NOTIFICACAO P "
                             "WHERE P.ID_PROCESSO_NOTIFICACAO = 2)",
                             parametros->ParamByName("ID_AUTO_TEXTO_ORDEM_COMPRA").Value())
            .IsNull())
      Interrompe("ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.");
    Interrompe(
        "ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de "
        "Empresa.",
        ui::mtWarning);
  }
  // The entry chosen in the combo (a choice moves the list to it), else the first.
  const std::string remetente =
      Q_Remetente.IsEmpty() ? std::string() : Q_Remetente.FieldByName("REMETENTE_DEFAULT").AsString();
  // Trimmed, so an address made only of blanks counts as missing, just like an empty sender list.
  if (QString::fromStdString(remetente).trimmed().isEmpty())
    Interrompe("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.");
  // The join already rules out a null id, so on a row that was found this test can only catch zero
  // or a negative number.
  const dataset::Field& autoTexto = Q_DadosEmail.FieldByName("ID_AUTO_TEXTO_ORDEM_COMPRA");
  if (autoTexto.IsNull() || autoTexto.AsFloat() <= 0)
    Interrompe("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor "
               "verifique.");
  if (!EmailsEntidade(linha("ID_ENTIDADE").AsFloat()).empty()) return true;
  Aviso(Texto("ATENÇÃO: O fornecedor " + linha("RAZAO_SOCIAL_FORNECEDOR").AsString() +
              " não possui e-mail de compras (CP) cadastrado. A Ordem de Compra " +
              linha("ORDEM_COMPRA_FORNECEDOR").AsString() + " não será enviada."));
  return false;
}

// Joins the purchasing addresses with semicolons: rows X and Y give "X;Y". No rows give an empty
// string, which ConfereEnvioEmail takes as "cannot be mailed".
std::string TF_OrdemCompraDiretaEnviar::EmailsEntidade(double IdEntidade) {
  Q_EmailEntidade.Close();
  Q_EmailEntidade.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
  Q_EmailEntidade.Open();
  std::string emails;
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  for (Q_EmailEntidade.First(); !Q_EmailEntidade.Eof(); Q_EmailEntidade.Next())
    emails += (emails.empty() ? "" : ";") + Q_EmailEntidade.FieldByName("EMAIL").AsString();
  DUVKA_FALSE_WARNING_END
  return emails;
}

// Builds one notification for the current order and hands it over, returning true only when
// notificar accepts it. It takes its data from the current rows of Q_DadosEmail, Q_Remetente and
// Q_FornecedorOrdem, so it must run before the loop moves on.
bool TF_OrdemCompraDiretaEnviar::GerarNotificacao(std::unique_ptr<forms::TEntidade> Entidade, const std::string& Anexo) {
  const auto dado = [this](const char* field) { return Q_DadosEmail.FieldByName(field).Value(); };
  const std::string limite = Q_DadosEmail.FieldByName("TAMANHO_MAXIMO_ANEXO").AsString();
  // Turns the limit from megabytes into bytes. The cast comes before the multiplication, so a
  // fraction is dropped: 2.5 becomes 2 and gives 2097152. The 64-bit type is needed because 2048
  // megabytes already exceed a 32-bit int.
  const std::int64_t limiteBytes =
      static_cast<std::int64_t>(Q_DadosEmail.FieldByName("TAMANHO_MAXIMO_ANEXO").AsFloat()) * 1048576;
  forms::TF_NotifyXE notify(nullptr);
  auto notificacao = std::make_unique<forms::TNotificacoes>();
  notificacao->chave = dado("ID_ORDEM_COMPRA");
  notificacao->tabela = Variant::Text("DUVKA_MAT.ORDEM_COMPRA");
  notificacao->remetente = Q_Remetente.FieldByName("REMETENTE_DEFAULT").Value();
  // Reads the id through Entidade, so it has to stay above the move that empties that pointer.
  notificacao->destinatario = Variant::Text(EmailsEntidade(Entidade->idEntidade.AsFloat()));
  notificacao->assunto = dado("ASSUNTO");
  notificacao->mensagem = dado("MENSAGEM");
  notificacao->nome = dado("RAZAO_SOCIAL");
  notificacao->codigoEmpresa = dado("CODIGO_EMPRESA");
  notificacao->idProcesso = dado("ID_PROCESSO_NOTIFICACAO");
  notificacao->Entidade = std::move(Entidade);
  // Describes an attachment over the limit and stays empty otherwise. A file of exactly the limit
  // is still attached; a larger one is named in a warning and the notification goes out without
  // it.
  std::string deixados;
  if (!Anexo.empty()) {
    auto anexo = std::make_unique<forms::TAnexo>();
    const std::string nome = QFileInfo(QString::fromStdString(Anexo)).fileName().toStdString();
    anexo->caminhoArquivo = Variant::Text(Anexo);
    anexo->nomeArquivo = Variant::Text(nome);
    anexo->tamanhoArquivo = Variant::Text(forms::TF_NotifyXE::getTamanhoArquivoFormatado(Anexo));
    if (forms::TF_NotifyXE::TamanhoArquivoBytes(Anexo) <= limiteBytes)
      notificacao->ListaAnexos.Add(nome, std::move(anexo));
    else
      deixados = "Arquivo: " + nome + " Ordem Compra: " + Q_FornecedorOrdem.FieldByName("NUMERO_ORDEM_COMPRA").AsString();
  }
  if (!deixados.empty())
    Aviso(Texto("ATENÇÃO: Cada arquivo anexado deverá ter no máximo " + limite + " Mb.\nOs Arquivos abaixo não serão "
                "anexados.\n" + deixados));
  forms::TObjectList<forms::TNotificacoes> lista;
  // The key is copied first, because the next line moves notificacao into the list and leaves the
  // pointer null.
  const std::string chave = notificacao->chave.AsText();
  lista.Add(chave, std::move(notificacao));
  if (notify.notificar(lista)) return true;
  ui::MessageDlg("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.", ui::mtError, {ui::mbOK});
  return false;
}

// Marks the order as sent in the database, then brings the open order list into line so that it
// shows the new status without being reloaded.
void TF_OrdemCompraDiretaEnviar::AtualizarOrdemCompra(double Ano, double Numero) {
  dataset::Query atualiza(&data::SecondConnectionSession(), "Q_AtualizaOrdemCompra");
  // TRUNC drops the time of day, so DATA_ENVIO holds only the database server's date.
  atualiza.SQL.SetText(
      "BEGIN\n"
      "  UPDATE DUVKA_MAT.ORDEM_COMPRA\n"
      "     SET ENVIADA = 1, DATA_ENVIO = TRUNC(SYSDATE)\n"
      "   WHERE ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA\n"
      "     AND NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA;\n"
      "END;");
  atualiza.ParamByName("ANO_ORDEM_COMPRA").SetAsFloat(Ano);
  atualiza.ParamByName("NUMERO_ORDEM_COMPRA").SetAsFloat(Numero);
  atualiza.ExecSQL();
  // Only the list's own row of this order follows: another order stays as it is.
  if (!F_OrdemCompraDireta || !F_OrdemCompraDireta->MainTable.Active() || F_OrdemCompraDireta->MainTable.IsEmpty())
    return;
  dataset::Query& lista = F_OrdemCompraDireta->MainTable;
  // Year and number must both match, since the number alone may recur in another year. A row whose
  // status is no longer "Aprovado" is left alone, so a later status is not set back.
  if (lista.FieldByName("ANO_ORDEM_COMPRA").AsFloat() != Ano || lista.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat() != Numero ||
      lista.FieldByName("SITUACAO_COMPRA").AsString() != "Aprovado")
    return;
  lista.Edit();
  lista.FieldByName("SITUACAO_COMPRA").SetAsString("Aguardando Recebimento");
  lista.Post();
}

}  // namespace duvka::exportorder
