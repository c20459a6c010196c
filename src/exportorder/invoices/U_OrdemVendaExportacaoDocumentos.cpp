/*
 * Lists an order's invoices and the documents of the current one, and produces the ticked
 * documents for the printer or for e-mail. Scrolling drives the data: an invoice opens its
 * documents, and a document opens its model in Q_ModeloDocumento. The flag executando cuts the
 * first of these links while a run walks through the lists. Each delivery is logged against its
 * invoice, and that log decides which rows are ticked when the lists are opened again.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentos.h"

#include "data/U_DataModule_Library.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentosEmail.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// ENVIAR starts at 1 for an invoice without log rows and at 0 otherwise. COUNT takes the log's own
// column because the outer join still yields one row, with nulls, for an invoice never sent: that
// counts 0 and gives 1, while two log rows count 2 and give 0.
constexpr const char* kInvoices =
    "SELECT /*PROG# 7521*/ I.ID_INVOICE,\n"
    "      I.NUMERO_INVOICE,\n"
    "      DECODE(COUNT(L.ID_INVOICE),0,1,0) ENVIAR\n"
    " FROM DUVKA_VEN.INVOICE I,\n"
    "      DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE L\n"
    "WHERE I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "  AND I.ID_INVOICE = L.ID_INVOICE (+)\n"
    "  GROUP BY I.ID_INVOICE,\n"
    "           I.NUMERO_INVOICE";

// The order's models of the user's document groups for one invoice of the
// order, once per user and form of sending among the invoice's log rows
// (with that pair's latest date), or once with empty log columns.
constexpr const char* kDocumentos =
    "SELECT /*PROG# 7521*/ P.ID_GRUPO_DOCUMENTO_PASTA,\n"
    "       P.DESCRICAO PASTA,\n"
    "       I.ID_INVOICE,\n"
    "       M.DESCRICAO,\n"
    "       MAX(L.DATA_IMPRESSAO) ENVIO,\n"
    "       L.USUARIO,\n"
    "       DECODE(L.FORMA_ENVIO, 'E', 'E-mail', 'I', 'Impresso') DESCRICAO_FORMA_ENVIO,\n"
    "       L.FORMA_ENVIO,\n"
    "       DECODE(L.ID_INVOICE, NULL, 1, 0) ENVIAR,\n"
    "       M.ID_MODELO_DOCUMENTO,\n"
    "       M.TIPO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO D,\n"
    "       DUVKA_VEN.INVOICE I,\n"
    "       DUVKA.MODELO_DOCUMENTO M,\n"
    "       DUVKA.GRUPO_DOCUMENTO_PASTA P,\n"
    "       DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE L\n"
    " WHERE D.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND I.ID_ORDEM_VENDA = D.ID_ORDEM_VENDA\n"
    "   AND I.ID_INVOICE = :ID_INVOICE\n"
    "   AND M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO\n"
    "   AND P.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA\n"
    "   AND L.ID_INVOICE (+) = I.ID_INVOICE\n"
    "   AND EXISTS (SELECT 1 FROM DUVKA.GRUPO_DOCUMENTO_USUARIO U\n"
    "                WHERE U.ID_GRUPO_DOCUMENTO = P.ID_GRUPO_DOCUMENTO\n"
    "                  AND U.USUARIO = TRIM(USER))\n"
    " GROUP BY P.ID_GRUPO_DOCUMENTO_PASTA, P.DESCRICAO, I.ID_INVOICE, M.DESCRICAO, L.USUARIO,\n"
    "          L.FORMA_ENVIO, L.ID_INVOICE, M.ID_MODELO_DOCUMENTO, M.TIPO\n"
    " ORDER BY P.ID_GRUPO_DOCUMENTO_PASTA";

// The inner join needs a query row for the model; a model without one returns nothing here.
constexpr const char* kModeloDocumento =
    "SELECT /*PROG# 7521*/ q.comando_sql,\n"
    "       m.nome_arquivo,\n"
    "       m.modelo,\n"
    "       m.descricao\n"
    "  FROM duvka.Modelo_Documento_Query q,\n"
    "       duvka.Modelo_Documento m\n"
    " WHERE q.Id_Modelo_Documento = m.Id_Modelo_Documento\n"
    "   AND q.id_modelo_documento = :id_modelo_documento";

// The row names the invoice and the form of sending but not the document. User and time come from
// the database session and server, not from this machine.
constexpr const char* kGravaLogImpressao =
    "INSERT INTO DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE\n"
    "  (ID_LOG_IMPRESSAO_DOC_INVOICE,\n"
    "   ID_INVOICE,\n"
    "   USUARIO,\n"
    "   DATA_IMPRESSAO,\n"
    "   FORMA_ENVIO)\n"
    "VALUES\n"
    "  (DUVKA_VEN.SQ_LOG_IMPRESSAO_DOC_INVOICE.NEXTVAL,\n"
    "   :ID_INVOICE,\n"
    "   TRIM(USER),\n"
    "   SYSDATE,\n"
    "   :FORMA_ENVIO)";

// Serves both as the name of the invoice view and as the value of Grid that means the invoice list
// was clicked last; B_SelecionaTodosClick takes any other value as the document list.
constexpr const char* kListaInvoices = "cxGrid1DBTableView1";

// A tick column on ENVIAR, posted as soon as it is clicked.
void ColunaEnviar(ui::GridView* view) {
  ui::ViewColumn* enviar = view->AddColumn(view->objectName() + "ENVIAR", "ENVIAR", "Enviar");
  enviar->Properties.Kind = ui::EditorKind::CheckBox;
  enviar->Properties.ImmediatePost = true;
}

// Clears `executando` when the run ends, by an error too.
class Executando {
 public:
  explicit Executando(bool& executando) : executando_(executando) { executando_ = true; }
  ~Executando() { executando_ = false; }
  // A copy's destructor would lower the flag while the run is still going on.
  Executando(const Executando&) = delete;
  Executando& operator=(const Executando&) = delete;

 private:
  bool& executando_;
};

// Only the value 1 counts as ticked.
bool Marcado(dataset::DataSet& lista) { return ValorOuZero(lista.FieldByName("ENVIAR")) == 1; }

}  // namespace

TF_OrdemVendaExportacaoDocumentos::TF_OrdemVendaExportacaoDocumentos(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_Single_Form5(&editor),
      Q_Invoices(&data::DatabaseSession(), "Q_Invoices"),
      Q_Documentos(&data::DatabaseSession(), "Q_Documentos"),
      Q_Temp(&data::DatabaseSession(), "Q_Temp"),
      Q_ModeloDocumento(&data::DatabaseSession(), "Q_ModeloDocumento"),
      Q_Reports(&data::DatabaseSession(), "Q_Reports"),
      Q_ModeloDocumentoQuery(&data::DatabaseSession(), "Q_ModeloDocumentoQuery"),
      Q_Param(&data::DatabaseSession(), "Q_Param"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDocumentos");
  setWindowTitle("Enviar Documentos");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(900, 420);
  B_Enviar = new ui::SpeedButton(ToolBar1, "B_Enviar", "&Enviar", "Enviar os documentos marcados");
  B_SelecionaTodos = new ui::SpeedButton(ToolBar1, "B_SelecionaTodos", "&Selecionar Todos",
                                         "Marcar todas as linhas da lista clicada por último");
  AddToToolBar(B_Enviar);
  AddToToolBar(B_SelecionaTodos);
  OpenDialog2.Title = "Localize o programa Word para abrir o arquivo";

  Q_Invoices.SQL.SetText(kInvoices);
  // ENVIAR is computed by the query and is no column of the tables, so the ticks live in the
  // cached rows: a Post keeps them on the client, and reopening the query discards them.
  Q_Invoices.CachedUpdates = true;
  Q_Invoices.UpdateObject = &upd_Invoices;
  Q_Invoices.AfterScroll = [this](dataset::DataSet&) { Q_InvoicesAfterScroll(); };
  Q_Documentos.SQL.SetText(kDocumentos);
  Q_Documentos.CachedUpdates = true;
  Q_Documentos.UpdateObject = &upd_Documentos;
  Q_Documentos.AfterScroll = [this](dataset::DataSet&) { Q_DocumentosAfterScroll(); };
  Q_ModeloDocumento.SQL.SetText(kModeloDocumento);
  PreparaRelatorio();

  cxGrid1DBTableView1 = cxGrid1->AddView(kListaInvoices, &DS_Invoices);
  cxGrid1DBTableView1->KeyField = "ID_INVOICE";
  cxGrid1DBTableView1->OptionsData.Inserting = cxGrid1DBTableView1->OptionsData.Appending = false;
  cxGrid1DBTableView1->OptionsData.Deleting = false;
  cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = true;
  cxGrid1DBTableView1->AddColumn("cxGrid1DBTableView1NUMERO_INVOICE", "NUMERO_INVOICE", "Número")
      ->SetEditing(false);
  ColunaEnviar(cxGrid1DBTableView1);
  cxGrid1DBTableView1->OnCellClick = [this](ui::ViewColumn&) { cxGrid1DBTableView1CellClick(); };

  cxGrid2DBTableView1 = cxGrid2->AddView("cxGrid2DBTableView1", &DS_Documentos);
  cxGrid2DBTableView1->OptionsData.Inserting = cxGrid2DBTableView1->OptionsData.Appending = false;
  cxGrid2DBTableView1->OptionsData.Deleting = false;
  ui::ViewColumn* pasta = cxGrid2DBTableView1->AddColumn("cxGrid2DBTableView1PASTA", "PASTA", "Pasta");
  pasta->SetVisible(false);
  // The folder column is hidden because its text appears as the heading of the group. Groups are
  // expanded at each data change, further down, so that the documents show without a click.
  pasta->SetGroupIndex(0);
  for (const auto& [campo, titulo] :
       {std::pair{"DESCRICAO", "Descrição"}, std::pair{"ENVIO", "Envio"}, std::pair{"USUARIO", "Usuário"},
        std::pair{"DESCRICAO_FORMA_ENVIO", "Forma"}})
    cxGrid2DBTableView1->AddColumn(QString("cxGrid2DBTableView1") + campo, campo, titulo)->SetEditing(false);
  ColunaEnviar(cxGrid2DBTableView1);
  cxGrid2DBTableView1->OnCellClick = [this](ui::ViewColumn&) { cxGrid2DBTableView1CellClick(); };
  cxGrid2DBTableView1->OnDataChanged = [this] {
    cxGrid2DBTableView1->FullExpand();
    AjustaColunas(cxGrid2DBTableView1);
  };

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, dataset::Dispatched([this] { ComboBox1Change(); }));
  B_Enviar->OnClick([this] { B_EnviarClick(); });
  B_SelecionaTodos->OnClick([this] { B_SelecionaTodosClick(); });
  OnShow = [this] { FormShow(); };
}

TF_OrdemVendaExportacaoDocumentos::~TF_OrdemVendaExportacaoDocumentos() = default;

Variant TF_OrdemVendaExportacaoDocumentos::IdOrdemVenda() const {
  return Variant::Float(editor_.MainTable->FieldByName("ID_ORDEM_VENDA").AsFloat());
}

// The first entry of the combo is the printer; any other choice goes by e-mail.
bool TF_OrdemVendaExportacaoDocumentos::DestinoImpressora() const { return ComboBox1->currentIndex() == 0; }

void TF_OrdemVendaExportacaoDocumentos::FormShow() {
  TF_Single_Form5::FormShow();
  TempDuvka = PastaTemporaria();
  Reabre(Q_Invoices, {{"ID_ORDEM_VENDA", IdOrdemVenda()}});
  ReabreDocumentos(Variant::Float(ValorOuZero(Q_Invoices.FieldByName("ID_INVOICE"))));
  B_Enviar->setEnabled(false);
  B_SelecionaTodos->setEnabled(false);
  executando = false;
  ComboBox1->setCurrentIndex(0);
  // Called directly because setting the combo to 0 raises no change event when it already stands
  // at 0.
  AplicaRegraBotoes();
}

void TF_OrdemVendaExportacaoDocumentos::AplicaRegraBotoes() {
  // Both lists need at least one row: without an invoice or without a document there is nothing to
  // send or tick.
  const bool linhas = !Q_Invoices.IsEmpty() && !Q_Documentos.IsEmpty();
  B_Enviar->setEnabled(linhas);
  B_SelecionaTodos->setEnabled(linhas);
}

void TF_OrdemVendaExportacaoDocumentos::ComboBox1Change() { AplicaRegraBotoes(); }

void TF_OrdemVendaExportacaoDocumentos::ReabreDocumentos(const Variant& invoice) {
  Reabre(Q_Documentos, {{"ID_ORDEM_VENDA", IdOrdemVenda()}, {"ID_INVOICE", invoice}});
}

void TF_OrdemVendaExportacaoDocumentos::Q_InvoicesAfterScroll() {
  // During a run the invoice list moves row by row. Reopening the documents at each step would
  // replace the ticks the user made with those computed from the log.
  if (executando) return;
  ReabreDocumentos(Variant::Float(ValorOuZero(Q_Invoices.FieldByName("ID_INVOICE"))));
}

void TF_OrdemVendaExportacaoDocumentos::Q_DocumentosAfterScroll() {
  // Not held back by executando, unlike the invoice scroll: during a run the model has to follow
  // each document before it is produced.
  Reabre(Q_ModeloDocumento, {{"id_modelo_documento", Parametro(Q_Documentos, "ID_MODELO_DOCUMENTO")}});
}

void TF_OrdemVendaExportacaoDocumentos::cxGrid1DBTableView1CellClick() { Grid = kListaInvoices; }

void TF_OrdemVendaExportacaoDocumentos::cxGrid2DBTableView1CellClick() { Grid = "cxGrid2DBTableView1"; }

void TF_OrdemVendaExportacaoDocumentos::MarcaTodos(dataset::Query& lista) {
  // A tick still being edited is posted first, so the walk starts from a settled row.
  if (Editing(lista)) lista.Post();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    lista.Edit();
    lista.FieldByName("ENVIAR").SetAsInteger(1);
    lista.Post();
  }
  lista.First();
}

void TF_OrdemVendaExportacaoDocumentos::B_SelecionaTodosClick() {
  // Ticking the invoices scrolls through them, and the flag keeps each step from reloading the
  // documents.
  const Executando run(executando);
  MarcaTodos(Grid == kListaInvoices ? Q_Invoices : Q_Documentos);
}

// Both destinations start at the first invoice. The document list is the one
// of the invoice current when the run began: its ticked documents are
// produced for every ticked invoice, each time with that invoice's data.
void TF_OrdemVendaExportacaoDocumentos::B_EnviarClick() {
  {
    // The inner block ends the run before the lists are reopened, so the flag is down by then. An
    // error also lowers it but skips the reopening, which leaves the ticks as they were.
    const Executando run(executando);
    // Posts a tick still in edit in either list, so that it counts in the loops below.
    for (dataset::Query* lista : {&Q_Invoices, &Q_Documentos})
      if (Editing(*lista)) lista->Post();
    // Two ticked invoices and three ticked documents make six calls of EnviaDocumento and, by
    // e-mail, six dialogs one after the other.
    for (Q_Invoices.First(); !Q_Invoices.Eof(); Q_Invoices.Next()) {
      if (!Marcado(Q_Invoices)) continue;
      for (Q_Documentos.First(); !Q_Documentos.Eof(); Q_Documentos.Next())
        if (Marcado(Q_Documentos)) EnviaDocumento();
    }
  }
  // Reading again takes in the log rows just written: an invoice that was sent comes back
  // unticked, with its latest date on the documents.
  Reabre(Q_Invoices, {{"ID_ORDEM_VENDA", IdOrdemVenda()}});
  ReabreDocumentos(Variant::Float(ValorOuZero(Q_Invoices.FieldByName("ID_INVOICE"))));
}

void TF_OrdemVendaExportacaoDocumentos::EnviaDocumento() {
  const double invoice = Q_Invoices.FieldByName("ID_INVOICE").AsFloat();
  // Type D is produced through Word, every other type as a report.
  if (Q_Documentos.FieldByName("TIPO").AsString() == "D")
    GeraDocumentoWord();
  else
    GeraRelatorio();
  // The log comes after the document is produced, so an error on the way leaves no entry. Printing
  // is logged at once, e-mail only when its dialog reports that it was sent; a cancelled e-mail
  // leaves the invoice's log unchanged and the run goes on with the next document.
  if (DestinoImpressora())
    GravaLogImpressao("I", invoice);
  else if (EnviaEmail())
    GravaLogImpressao("E", invoice);
}

bool TF_OrdemVendaExportacaoDocumentos::EnviaEmail() {
  TF_OrdemVendaExportacaoDocumentosEmail email(this, editor_.DS_Empresa);
  // The file has to be handed over before ShowModal, which returns only when the dialog is closed;
  // enviado is read after that.
  email.arquivo = NomeArquivo;
  email.ShowModal();
  return email.enviado;
}

void TF_OrdemVendaExportacaoDocumentos::GravaLogImpressao(const QString& FormaEnvio, double IdInvoice) {
  dataset::Query log(&data::DatabaseSession());
  log.SQL.SetText(kGravaLogImpressao);
  log.ParamByName("ID_INVOICE").SetAsFloat(IdInvoice);
  log.ParamByName("FORMA_ENVIO").SetAsString(FormaEnvio.toStdString());
  log.ExecSQL();
}

}  // namespace duvka::exportorder
