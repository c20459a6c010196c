// The containers of the "Invoices" tab on order 3201 of the demo plant: the
// rules of a posted container, the columns its stored state opens or locks,
// the release buttons and their rule, the release and its undo through the
// server's container package, the closing of the expedition, and the
// products of the released containers.
#include <QTest>

#include "EditorGrid.h"
#include "OrderEditorFixture.h"
#include "data/U_DUVKA.h"
#include "forms/base/RegistroAlterado.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// A test changes stored rows with Execute, runs its steps inside NaOrdem and reads the result back
// with Text or Read. An Execute before NaOrdem is part of what the editor loads. One made inside
// the steps goes behind the open datasets, as another user's change would, and stays unseen until
// something reads the row again.
class ContainersTest : public OrderEditorTest {
 protected:
  // The "Invoices" tab of order 3201 with `steps` run on it.
  void NaOrdem(std::function<void()> steps) {
    // The orders are opened anew on each call, so a test that calls NaOrdem several times sees in
    // the later calls whatever the earlier ones stored.
    OpenOrders(4, 3201);
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->TabInvoices);
      // The steps are a function of their own: a failed ASSERT inside them leaves that function
      // and not the test, so the checks written after NaOrdem still run.
      steps();
    });
  }
  dataset::Query& Container(int id) {
    // Moves the cursor of the editor's one container dataset and returns that same dataset, not a
    // copy of the row. References obtained for two containers therefore both follow the last
    // Locate. A miss records a failure but goes on, with the dataset not on the wanted row.
    EXPECT_TRUE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(id)})) << id;
    return editor->Q_Container;
  }
  // Focuses the container's row in the grid, as a click on it does.
  void Foca(int id) {
    ui::GridRecord invoice;
    dataset::Query& container = Container(id);
    // The container is a row of a detail level, so its invoice is found through the container's
    // own ID_INVOICE and expanded before the container's record is looked up. The same invoice
    // record is then handed to FocusRecord as the parent of the row.
    invoice = editor->DTVInvoice->FindRecordByKey(container.FieldByName("ID_INVOICE").Value());
    invoice.Expand(false);
    const ui::GridRecord record = editor->DTVContainer->FindRecordByKey(Variant::Integer(id));
    ASSERT_TRUE(record.IsValid());
    editor->cxGrid1->SetFocusedView(editor->DTVContainer);
    editor->DTVContainer->FocusRecord(record.Bookmark(), {invoice});
  }
  std::string Text(const std::string& sql) { return Read(sql).AsText(); }
  bool Aberta(const char* campo) {
    const ui::ViewColumn* column = editor->DTVContainer->ColumnByField(campo);
    // Open means both editable and with its button enabled; a column that has just one of the two
    // counts as locked. The call also checks the colour that goes with the answer: cxStyle15 for
    // an open column, cxStyle21 for a locked one. Use it just for columns that follow that
    // pairing.
    const bool aberta = column->Editing() && column->Properties.ButtonEnabled;
    EXPECT_EQ(column->ContentStyle(), aberta ? editor->cxStyle15 : editor->cxStyle21) << campo;
    return aberta;
  }
  // Looks at the editing flag alone. The product columns are checked with this one because their
  // button and colour are not expected to follow the pairing that Aberta asserts.
  bool Editavel(ui::GridView* view, const char* campo) { return view->ColumnByField(campo)->Editing(); }
  // Posts warehouse container 932, whose remittance note then fills its
  // lines through the container form; false when that was refused.
  bool PostaComNota() {
    dataset::Query& container = Container(932);
    // The container already carries its note in the demo data, so writing the seal is enough to
    // give the post a change to store. DispatchEvent turns a refusal into a false result where a
    // bare Post would let the exception out to the test.
    container.Edit();
    container.FieldByName("LACRE_SIF").SetAsString("SIF-99901-932");
    return dataset::DispatchEvent([&] { container.Post(); });
  }
};

// The cases run one after the other on container 932 in a single opening of the editor, so each
// must leave the row as the next expects it. The refused ones are cancelled, the accepted 'A' is
// put back by SQL, and the local one comes last because it strips the container of its warehouse
// data, which the closing checks look at.
TEST_F(ContainersTest, TheStuffingTypeDecidesWhatAPostedContainerKeepsAndRequires) {
  const QString obrigatorios =
      "Os campos: Armazenagem, Transportadora, Placa do Veículo e Lacre são obrigatórios! Verifique se todos estão "
      "preenchidos! ";
  const QString fornecedor =
      "Este Container está marcado como Exportação Indireta e não foi informado o Fornecedor! Por favor, verifique! ";
  const QString transportadora =
      "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
  const QString inativo =
      "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  const QString cambio =
      "Atenção!  Para câmbio negociado é obrigatório informar a data e o valor do câmbio! Por favor, verifique!";
  struct Caso {
    const char* descricao;
    const char* alteracao;  // field=value; an empty value clears
    QString mensagem;       // empty: posted
    const char* gravado;    // the stored code
  };
  // The first two rows are a pair: the same cleared seal is refused for a warehouse container and
  // accepted for "Terceirizado". For a refused case the last column is the code that was there
  // before, 'T', and not the one that was typed.
  const Caso casos[] = {
      {"Armazem", "LACRE=", obrigatorios, "T"},
      {"Terceirizado", "LACRE=", "", "A"},
      {"Armazem", "SEQUENCIAL_TRANSPORTADORA=3352", transportadora, "T"},
      {"Armazem", "SEQUENCIAL_TRANSPORTADORA=3353", transportadora, "T"},
      {"Armazem", "EXPORTACAO_INDIRETA=1", fornecedor, "T"},
      {"Armazem", "CODIGO_FORNECEDOR_IND=8963", inativo, "T"},
      {"Armazem", "CODIGO_FORNECEDOR_IND=8964", inativo, "T"},
      {"Armazem", "CAMBIO=N", cambio, "T"},
      {"Local", "LACRE=LC-9", "", "L"},
  };
  NaOrdem([&] {
    for (const Caso& caso : casos) {
      dataset::Query& container = Container(932);
      // A script for each case, so that its texts hold the messages of that case alone.
      ui::DialogScript script;
      container.Edit();
      container.FieldByName("DESC_TIPO_ESTUFAGEM").SetAsString(caso.descricao);
      // Splitting "LACRE=" gives "LACRE" and an empty second part, so par[1] exists for a clearing
      // case too. Clear then makes the field null instead of writing an empty text.
      const QStringList par = QString(caso.alteracao).split('=');
      dataset::Field& campo = container.FieldByName(par[0].toStdString());
      if (par[1].isEmpty())
        campo.Clear();
      else
        campo.SetAsString(par[1].toStdString());
      if (caso.mensagem.isEmpty()) {
        container.Post();
        EXPECT_TRUE(script.Texts().isEmpty()) << caso.alteracao;
      } else {
        // The rule shows its message and aborts the post. The row has to stay in edit with what
        // was typed, so the test itself cancels it before the next case.
        EXPECT_THROW(container.Post(), dataset::EAbort) << caso.alteracao;
        EXPECT_EQ(script.Texts(), QStringList{caso.mensagem});
        EXPECT_EQ(container.State(), DataSetState::Edit);
        container.Cancel();
      }
      // Read from the database and not from the dataset, because the dataset would show the typed
      // kind even where nothing was stored.
      EXPECT_EQ(Text("SELECT TIPO_ESTUFAGEM FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 932"), caso.gravado)
          << caso.alteracao;
      // The accepted case stored 'A' and cleared the seal. Without the reset the next cases would
      // start without a seal, and would not be testing their own rule. The update goes behind the
      // open dataset, hence the reopening. The cast to std::string compares the text; two const
      // char* would compare addresses.
      if (std::string(caso.gravado) == "A") {  // back to a warehouse container for the next cases
        Execute("UPDATE DUVKA_VEN.CONTAINER SET TIPO_ESTUFAGEM = 'T', LACRE = 'LC-330102' WHERE ID_CONTAINER = 932");
        editor->ReabreContainer();
      }
    }
    // Each of the four cleared columns contributes one dash and the seal follows: "-" four times
    // and then "LC-9" gives "----LC-9". A column that kept its value would show it in place of its
    // dash.
    EXPECT_EQ(Text("SELECT NVL(TO_CHAR(ID_ARMAZEM_EXPORTACAO), '-') || NVL(TO_CHAR(SEQUENCIAL_NOTA_REMESSA), '-') || "
                   "NVL(TO_CHAR(SEQUENCIAL_TRANSPORTADORA), '-') || NVL(PLACA_VEICULO, '-') || LACRE "
                   "FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 932"),
              "----LC-9")
        << "a local container keeps no warehouse, note, carrier or plate";
    // The names shown beside the codes must go as well, or the row would display a warehouse and a
    // carrier it no longer has.
    EXPECT_TRUE(Container(932).FieldByName("DESCRICAO_ARMAZEM").IsNull());
    EXPECT_TRUE(editor->Q_Container.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").IsNull());
  });
}

TEST_F(ContainersTest, ChoosingTerceirizadoInTheGridStoresBothKindsAndANewContainerHasItsDefaults) {
  NaOrdem([&] {
    Foca(931);
    // Writes the kind through the grid's cell, under invoice 3311, the parent of container 931.
    // The write also stores the row, as the SELECT right after it finds the new code.
    auto escolhe = [&] {
      const ui::GridRecord record = editor->DTVContainer->FindRecordByKey(Variant::Integer(931));
      ASSERT_TRUE(editor->DTVContainer->WriteCell(record.Bookmark(), Variant::Integer(3311),
                                                  editor->DTVContainer->ColumnByField("DESC_TIPO_ESTUFAGEM"),
                                                  "Terceirizado"));
    };
    escolhe();
    EXPECT_EQ(Text("SELECT TIPO_ESTUFAGEM FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931"), "A");
    EXPECT_FALSE(Aberta("ID_ARMAZEM_EXPORTACAO")) << "the change saw the row still local";
    // The same choice made again: the row is now stored as 'A', so this time the change handler
    // finds a kind that uses a warehouse and opens its columns.
    escolhe();
    EXPECT_TRUE(Aberta("ID_ARMAZEM_EXPORTACAO")) << "the change opens the warehouse columns of an 'A' row";
    EXPECT_TRUE(Aberta("PLACA_VEICULO"));
    EXPECT_FALSE(Aberta("NOTA_SAIDA")) << "the container has products";
    // Read back from the database, the code 'A' is described as "Ambos" although "Terceirizado"
    // was chosen: the two share one code. Reopening also moves the cursor, and that locks the
    // columns the second choice had opened.
    editor->ReabreContainer();
    EXPECT_EQ(Container(931).FieldByName("DESC_TIPO_ESTUFAGEM").AsString(), "Ambos");
    EXPECT_FALSE(Aberta("ID_ARMAZEM_EXPORTACAO")) << "the scroll locks them again";

    // The invoice is positioned before the Append because the new container takes its ID_INVOICE
    // from the current invoice row.
    ASSERT_TRUE(editor->Q_Invoice.Locate("ID_INVOICE", {Variant::Integer(3312)}));
    dataset::Query& container = editor->Q_Container;
    container.Append();
    // The demo containers used here have numbers in the 930s, so a key from 1000 up shows that it
    // was newly given and does not clash with theirs.
    EXPECT_GE(container.FieldByName("ID_CONTAINER").AsInteger(), 1000);
    EXPECT_EQ(container.FieldByName("ID_INVOICE").AsInteger(), 3312);
    EXPECT_EQ(container.FieldByName("DESC_TIPO_ESTUFAGEM").AsString(), "Local");
    EXPECT_EQ(container.FieldByName("CAMBIO").AsString(), "M");
    // The container number is typed so that the query after the editor closes can find this row,
    // whose key is not known beforehand.
    container.FieldByName("NUMERO_CONTAINER").SetAsString("CXEU3300099");
    container.Post();
  });
  // Read once the editor is done: 'L' for the default "Local", 'M' for the default exchange and
  // 3312 for the invoice make "LM3312".
  EXPECT_EQ(Text("SELECT TIPO_ESTUFAGEM || CAMBIO || ID_INVOICE FROM DUVKA_VEN.CONTAINER "
                 " WHERE NUMERO_CONTAINER = 'CXEU3300099'"),
            "LM3312");
}

TEST_F(ContainersTest, TheStoredStateOpensOrLocksTheWarehouseStuffingAndProductColumns) {
  struct Caso {
    const char* nome;
    int container;
    const char* preparo;
    bool armazem, nota, dataEstufagem, produto;
    // With 0 the expedited quantity must be locked and with 1 it must be editable. With -1 the
    // column keeps what an earlier row set, so its state depends on the path taken and is not
    // checked.
    int estufado;  // -1: a state the row leaves as it was
  };
  const Caso casos[] = {
      {"'T' without products", 932, nullptr, true, true, true, true, -1},
      {"'T' with products and note", 932,
       "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, "
       "TIPO_UNIDADE, QUANTIDADE) VALUES (33221, 932, 1, 2, 'P', 100)",
       true, true, true, true, 0},
      {"'T' with products without note", 932,
       "UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_NOTA_REMESSA = NULL WHERE ID_CONTAINER = 932", true, false, true, true,
       1},
      {"'L'", 931, nullptr, false, false, true, true, -1},
      {"'T' billed, without remittance note", 934, nullptr, true, false, false, false, 1},
  };
  for (const Caso& caso : casos) {
    // Prepared before the order is opened, so that the editor loads the changed row instead of
    // holding the former one.
    if (caso.preparo) Execute(caso.preparo);
    NaOrdem([&] {
      Container(caso.container);
      SCOPED_TRACE(caso.nome);
      EXPECT_EQ(Aberta("ID_ARMAZEM_EXPORTACAO"), caso.armazem);
      EXPECT_EQ(Aberta("SEQUENCIAL_TRANSPORTADORA"), caso.armazem);
      EXPECT_EQ(Aberta("PLACA_VEICULO"), caso.armazem);
      EXPECT_EQ(Aberta("NOTA_SAIDA"), caso.nota);
      const ui::ViewColumn* data = editor->DTVContainer->ColumnByField("DATA_CARREGAMENTO");
      EXPECT_EQ(data->Editing(), caso.dataEstufagem);
      // The date column is coloured the other way round from the columns Aberta checks: cxStyle21
      // while it can be edited and cxStyle15 while it is locked. That is why Aberta is not used
      // for it.
      EXPECT_EQ(data->ContentStyle(), caso.dataEstufagem ? editor->cxStyle21 : editor->cxStyle15);
      for (const char* coluna : {"CODIGO_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO_FOB", "VALOR"})
        EXPECT_EQ(Editavel(editor->DTVContainerProduto, coluna), caso.produto) << coluna;
      EXPECT_EQ(editor->DTVContainerProduto->ColumnByField("CODIGO_PRODUTO")->Properties.ButtonEnabled, caso.produto);
      if (caso.estufado >= 0) {
        EXPECT_EQ(Editavel(editor->DTVContainerProduto, "QUANTIDADE_EXPEDIDO"), caso.estufado == 1);
      }
      // The delete button follows the product columns: for the billed container 934 they are
      // locked and the button is disabled, while in the other cases both are open.
      EXPECT_EQ(editor->b_exclui->isEnabled(), caso.produto);
    });
  }
  // Placed after the cases because the parameters stay changed for whatever is opened later.
  // Container 931 had its delete button enabled in the 'L' case above, so a disabled one now comes
  // from the parameters and not from the row.
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_INTEGRACAO_OSGT = 1, OSGT_PERMITE_EDITAR_INVOICE = '0', "
          "OSGT_PERMITE_EDITAR_CONTAINER = '0' WHERE CODIGO_EMPRESA = 4");
  NaOrdem([&] {
    Container(931);
    EXPECT_FALSE(editor->b_adiciona->isEnabled()) << "the integration edits neither invoices nor containers";
    EXPECT_FALSE(editor->b_exclui->isEnabled());
  });
}

TEST_F(ContainersTest, TheNoteIsChosenAmongTheWarehouseRemittancesAndATypedCarrierMustBeActive) {
  // Without this the container would already have its note, and finding 3371 in it afterwards
  // would prove nothing about the choice.
  Execute("UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_NOTA_REMESSA = NULL WHERE ID_CONTAINER = 932");
  NaOrdem([&] {
    Foca(932);
    // Starts at -1 so that a search window that did not appear cannot be taken for one that
    // appeared empty.
    int notas = -1;
    // What to do in the search window is registered before the button is pressed: the column's
    // button handler opens the window and comes back after it has been closed, so nothing written
    // after the call could answer it.
    ui::test::WhenShown(search.get(), [&] {
      notas = search->DBGrid1->Model()->rowCount();
      search->B_OK->Click();
    });
    ui::ViewColumn* nota = editor->DTVContainer->ColumnByField("NOTA_SAIDA");
    nota->OnButtonClick(*nota);
    EXPECT_EQ(notas, 1);
    dataset::Query& container = editor->Q_Container;
    // The choice fills both the note's key, 3371, and the number shown in the column, 33071. They
    // are different values and the container stores the key.
    EXPECT_EQ(container.FieldByName("SEQUENCIAL_NOTA_REMESSA").AsInteger(), 3371);
    EXPECT_EQ(container.FieldByName("NOTA_SAIDA").AsInteger(), 33071);
    container.Cancel();

    // The warehouse is cleared in the row being edited and not posted, so the empty list shows
    // that the search goes by the row as it stands on the screen. The count was left at 1 by the
    // first search, so 0 can come only from this second window.
    container.Edit();
    container.FieldByName("ID_ARMAZEM_EXPORTACAO").Clear();
    ui::test::WhenShown(search.get(), [&] {
      notas = search->DBGrid1->Model()->rowCount();
      search->B_Cancela->Click();
    });
    nota->OnButtonClick(*nota);
    EXPECT_EQ(notas, 0) << "no warehouse, no note";
    EXPECT_TRUE(container.FieldByName("SEQUENCIAL_NOTA_REMESSA").IsNull());
    container.Cancel();

    const ui::GridRecord record = editor->DTVContainer->FindRecordByKey(Variant::Integer(932));
    ui::ViewColumn* transportadora = editor->DTVContainer->ColumnByField("SEQUENCIAL_TRANSPORTADORA");
    for (const char* inativa : {"3352", "3353"}) {
      ui::DialogScript script;
      // WriteCell reports the refusal as false. The code and the name are both checked afterwards,
      // because a refused code must not leave the name of one carrier beside the code of another.
      EXPECT_FALSE(editor->DTVContainer->WriteCell(record.Bookmark(), Variant::Integer(3311), transportadora, inativa));
      EXPECT_EQ(script.Texts(), QStringList{"Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                            "Cadastro de Entidades! "})
          << inativa;
      EXPECT_EQ(container.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 3351) << inativa;
      EXPECT_EQ(container.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "TRANSPORTES CONTEINER EXEMPLO LTDA")
          << inativa;
      container.Cancel();
    }
    // The carrier is renamed behind the editor and its unchanged code is typed again. The new name
    // appears, so typing a code looks the carrier up in the database even when the code is the one
    // already there.
    Execute("UPDATE DUVKA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = 'CONTEINER EXEMPLO RENOMEADA' "
            " WHERE SEQUENCIAL_TRANSPORTADORA = 3351");
    ASSERT_TRUE(editor->DTVContainer->WriteCell(record.Bookmark(), Variant::Integer(3311), transportadora, "3351"));
    EXPECT_EQ(container.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "CONTEINER EXEMPLO RENOMEADA");
    container.Cancel();
  });
}

TEST_F(ContainersTest, TheReleaseButtonsFollowTheStuffingTypeTheReleaseTheLoadingAndTheNote) {
  struct Caso {
    const char* tipo;
    Variant iniciou, nota, pedido;
    bool expedicao, faturamento;
  };
  const Variant pedido = Variant::Integer(90001);
  // The rows follow two rules. Expedition is enabled for 'L' and 'A' while the loading value is 0;
  // 2 and null both disable it. Billing is enabled for 'T' and 'A' while there is no note. So 'A'
  // with loading 2 and no note leaves billing alone, and 'A' with 0 and note 33072 leaves
  // expedition alone. The lower-case 'a' expects the same treatment as 'A'.
  const Caso casos[] = {
      {"L", Variant::Integer(0), {}, {}, true, false},     {"T", Variant::Integer(0), {}, {}, false, true},
      {"a", Variant::Integer(0), {}, pedido, true, true},  {"A", Variant::Integer(2), {}, pedido, false, true},
      {"A", Variant::Integer(0), Variant::Text("33072"), pedido, true, false},
      {"L", {}, {}, {}, false, false},                     {"T", Variant::Integer(0), Variant::Text("1"), pedido, false, false},
  };
  NaOrdem([&] {
    for (const Caso& caso : casos) {
      editor->setaBotaoLiberarExpedicao(Variant::Text(caso.tipo), caso.iniciou, caso.nota, caso.pedido);
      SCOPED_TRACE(caso.tipo);
      EXPECT_EQ(editor->b_LiberarExpedicao->isEnabled(), caso.expedicao);
      EXPECT_EQ(editor->b_LiberarFaturamento->isEnabled(), caso.faturamento);
      // The hints depend on the order number alone, whatever the kind and whether or not the
      // button is enabled: with 90001 both offer the undo, with null both offer the release.
      const bool liberado = !caso.pedido.IsNull();
      EXPECT_EQ(editor->b_LiberarExpedicao->toolTip(),
                liberado ? "Desfazer liberação para expedição" : "Liberar para expedição");
      EXPECT_EQ(editor->b_LiberarFaturamento->toolTip(),
                liberado ? "Desfazer liberação para o Faturamento" : "Liberar para o Faturamento");
    }
    // From here the buttons are driven by the focused row and no longer by a direct call, which
    // shows that moving in the grid passes the row's values on to the same rule.
    Foca(933);
    EXPECT_FALSE(editor->b_LiberarExpedicao->isEnabled()) << "its loading has begun";
    EXPECT_TRUE(editor->b_LiberarFaturamento->isEnabled());
    const ui::GridRecord produto = editor->DTVContainerProduto->FindRecordByKey(Variant::Integer(33231));
    ASSERT_TRUE(produto.IsValid());
    // Billing was enabled on the container's row just before, so finding it disabled here comes
    // from the focus moving to the product row.
    editor->DTVContainerProduto->FocusRecord(produto.Bookmark(), {});
    EXPECT_FALSE(editor->b_LiberarExpedicao->isEnabled());
    EXPECT_FALSE(editor->b_LiberarFaturamento->isEnabled()) << "a product row disables both";
  });
}

TEST_F(ContainersTest, ReleaseAndUndoForExpeditionGoThroughTheServerAndNoCallsNothing) {
  const std::string pedido = "SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931";
  NaOrdem([&] {
    Foca(931);
    {
      // Answering no must end after the question: a single text is recorded and the stored order
      // number is still null.
      ui::DialogScript script({ui::mrNo});
      editor->b_LiberarExpedicao->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Deseja liberar para expedição o container CXEU3300001 ?"});
      EXPECT_TRUE(Read(pedido).IsNull());
    }
    {
      // The answers are used in the order in which the dialogs appear: yes to the question, then
      // OK to the success message. The blocks around the scripts end one before the next is made,
      // so their texts do not mix.
      ui::DialogScript script({ui::mrYes, ui::mrOk});
      editor->b_LiberarExpedicao->Click();
      EXPECT_EQ(script.Texts(), (QStringList{"Deseja liberar para expedição o container CXEU3300001 ?",
                                             "Liberado para expedição com sucesso !"}));
    }
    ASSERT_FALSE(Read(pedido).IsNull());
    // The release was made by the server, so the editor's row has the new number only if it was
    // read again after the call. The button's hint changes with it.
    EXPECT_EQ(editor->Q_Container.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), Read(pedido).AsFloat());
    EXPECT_EQ(editor->b_LiberarExpedicao->toolTip(), "Desfazer liberação para expedição");
    {
      ui::DialogScript script({ui::mrYes, ui::mrOk});
      // Calls the other entry to the same action in place of the button. Which way it goes is
      // decided by the row: it now has an order number, so the question is about cancelling the
      // release.
      editor->LiberarDesfazerLiberaodaExpedio1Click();
      EXPECT_EQ(script.Texts(), (QStringList{"Deseja cancelar a liberação da expedição do container CXEU3300001 ?",
                                             "Cancelado a liberação da expedição com sucesso !"}));
    }
    EXPECT_TRUE(Read(pedido).IsNull());
    EXPECT_TRUE(editor->Q_Container.FieldByName("SEQUENCIAL_PEDIDO").IsNull());
    EXPECT_EQ(editor->b_LiberarExpedicao->toolTip(), "Liberar para expedição");
  });
}

// A post of a row with exchange 'N' and no date or value is refused, as the first test shows. The
// undo must not run into that rule: its two expected texts are the question and the success
// message, with no refusal between them.
TEST_F(ContainersTest, UndoingAReleaseWithANegotiatedExchangeWithoutRateSucceedsAndShowsTheStoredRow) {
  NaOrdem([&] {
    Foca(936);
    ui::DialogScript script({ui::mrYes, ui::mrOk});
    editor->b_LiberarExpedicao->Click();
    EXPECT_EQ(script.Texts(), (QStringList{"Deseja cancelar a liberação da expedição do container CXEU3300006 ?",
                                           "Cancelado a liberação da expedição com sucesso !"}));
    // The editor must be back in browse on the same container, with nothing left in edit and the
    // cursor not moved to another row by the reading.
    EXPECT_EQ(editor->Q_Container.State(), DataSetState::Browse);
    EXPECT_EQ(editor->Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 936);
    EXPECT_TRUE(editor->Q_Container.FieldByName("SEQUENCIAL_PEDIDO").IsNull());
  });
  EXPECT_TRUE(Read("SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 936").IsNull());
  // The undo also removes the sales order the release had made, beyond clearing its number in the
  // container.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3349").AsInteger(), 0);
}

TEST_F(ContainersTest, BillingWantsTheInvoicesPlaceOfLoadingAndTheServerRefusesWhatAnotherSessionDid) {
  const std::string pedido = "SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 935";
  // The three transport modes ask for the same thing under different names: airport for 'A', port
  // for 'M' and place of loading for 'R'. The question comes first and the refusal after the yes,
  // which is why both texts are expected.
  const struct {
    const char* modo;
    QString mensagem;
  } casos[] = {
      {"A", "Antes de liberar o container para o faturamento, é necessário informar o Aeroporto Origem da invoice!"},
      {"M", "Antes de liberar o container para o faturamento, é necessário informar o Porto Origem da invoice!"},
      {"R", "Antes de liberar o container para o faturamento, é necessário informar o Local de Embarque da invoice!"},
  };
  for (const auto& caso : casos) {
    // The mode is changed before the order is opened, so the editor loads the invoice with it.
    // After the loop the invoice is left in mode 'R'.
    Execute(std::string("UPDATE DUVKA_VEN.INVOICE SET MODO_TRANSPORTE = '") + caso.modo + "' WHERE ID_INVOICE = 3312");
    NaOrdem([&] {
      Foca(935);
      ui::DialogScript script({ui::mrYes, ui::mrOk});
      editor->b_LiberarFaturamento->Click();
      EXPECT_EQ(script.Texts(),
                (QStringList{"Deseja liberar para o faturamento o container CXEU3300005 ?", caso.mensagem}));
    });
    EXPECT_TRUE(Read(pedido).IsNull());
  }
  // The place of loading is kept in PORTO_ORIGEM for mode 'R' too: with it filled, the release
  // gets past the editor's check and reaches the server.
  Execute("UPDATE DUVKA_VEN.INVOICE SET PORTO_ORIGEM = 1 WHERE ID_INVOICE = 3312");
  QStringList erros;
  // An error raised by the server inside a click goes to the application's handler and not back to
  // the test, so it is collected here. The list goes on growing through both openings below, hence
  // the sizes 1 and then 2.
  ui::Application::Instance().SetOnException([&](const std::exception& e) { erros << e.what(); });
  NaOrdem([&] {
    // The order matters: the row is focused while still unreleased and the package is called
    // afterwards. The editor therefore still offers the release, and it is left to the server to
    // notice that it has already been done.
    Foca(935);
    Execute("BEGIN\n  duvka_ven.pkg_container.liberar_expedicao_faturamento(3312, 935, 0); \nEND;");
    const std::string outra = Read(pedido).AsText();
    ui::DialogScript script({ui::mrYes, ui::mrOk});
    editor->b_LiberarFaturamento->Click();
    EXPECT_EQ(script.Texts(), QStringList{"Deseja liberar para o faturamento o container CXEU3300005 ?"});
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("já foi liberado")) << erros[0].toStdString();
    EXPECT_EQ(Read(pedido).AsText(), outra) << "the other session's release stands";
  });
  NaOrdem([&] {
    // Container 933 is released and its loading has begun. The editor still allows the billing
    // button on it, so the refusal to undo comes from the server, and order 3341 must remain in
    // the container.
    Foca(933);
    ui::DialogScript script({ui::mrYes, ui::mrOk});
    editor->b_LiberarFaturamento->Click();
    EXPECT_EQ(script.Texts(), QStringList{"Deseja cancelar a liberação do faturamento do container CXEU3300003 ?"});
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[1].contains("já iniciou o carregamento")) << erros[1].toStdString();
  });
  // The collecting handler holds a reference to a local list, so it has to be replaced before the
  // test returns. From here on an unexpected error is a failure again.
  ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });
  EXPECT_EQ(Read("SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 933").AsInteger(), 3341);
}

TEST_F(ContainersTest, ClosingTheExpeditionStampsUserAndServerTimeAndARefusedSaveStampsNothing) {
  // The three values are joined by spaces. Closed, the text is "DUVKA 1 " and the year: the first
  // 8 characters are user and state, and the rest is "-" when there is no date. Open, the null
  // user adds nothing and the result is " 0 -".
  const std::string fechamento =
      "SELECT USUARIO_CONCLUSAO_EXPEDICAO || ' ' || SITUACAO_CONCLUSAO_EXPEDICAO || ' ' || "
      "NVL(TO_CHAR(DATA_CONCLUSAO_EXPEDICAO, 'YYYY'), '-') FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 3201";
  NaOrdem([&] {
    editor->SpeedButton15->Click();
    EXPECT_EQ(editor->SpeedButton15->text(), "&Desfazer Encerramento Expedição");
    EXPECT_TRUE(editor->DBText16->text().startsWith("DUVKA - ")) << editor->DBText16->text().toStdString();
    EXPECT_EQ(Text(fechamento).substr(0, 8), "DUVKA 1 ");
    EXPECT_NE(Text(fechamento).substr(8), "-");
    // The same button works both ways, and the undo must clear the user and the date as well as
    // the state.
    editor->SpeedButton15->Click();
    EXPECT_EQ(editor->SpeedButton15->text(), "&Encerrar Expedição");
    EXPECT_TRUE(editor->DBText16->text().isEmpty());
    EXPECT_EQ(Text(fechamento), " 0 -");

    MainTable->Cancel();
    // The statement that saves the order is replaced by one that sets its key to null, so that the
    // save itself is refused while the closing goes through its usual steps.
    UPD_MainTable->ModifySQL.SetText(
        "UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_ORDEM_VENDA = NULL WHERE ID_ORDEM_VENDA = :OLD_ID_ORDEM_VENDA");
    QString erro;
    ui::Application::Instance().SetOnException([&](const std::exception& e) { erro = e.what(); });
    editor->SpeedButton15->Click();
    // Put back at once, because the handler above refers to a variable of these steps and would
    // outlive it.
    ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    EXPECT_TRUE(erro.contains("ORA-01400")) << "the refused save's error";
    // After the refused save the button still offers the closing, as the stored order is still
    // open; a changed caption would show a closing that did not happen.
    EXPECT_EQ(editor->SpeedButton15->text(), "&Encerrar Expedição");
    EXPECT_EQ(Text(fechamento), " 0 -");
    MainTable->Cancel();
  });
}

// The container form's product lines, as the editor fills them: each line
// takes its key from the sequence and is written as soon as it is posted;
// `recusa` refuses the line of that product, as the form's rules would.
struct LinhasDoContainer {
  // The handlers set below keep a pointer to this object and the editor is given the address of
  // its query, so it must stay where it was made for as long as either is in use. The default 0
  // refuses neither of the note's products, 2 and 3.
  explicit LinhasDoContainer(sql::Connection& conexao, int recusa = 0) : linhas(&conexao) {
    // The outer join keeps a line whose product is not found. The :id_container parameter is not
    // set in this struct; it is left to whoever opens the query.
    linhas.SQL.SetText(
        "SELECT CP.*, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, 'Peso' DESCRICAO_TIPO_UNIDADE "
        "  FROM DUVKA_VEN.CONTAINER_PRODUTO CP, DUVKA_VEN.PRODUTO P "
        " WHERE P.SEQUENCIAL_PRODUTO (+) = CP.SEQUENCIAL_PRODUTO AND CP.ID_CONTAINER = :id_container");
    linhas.CachedUpdates = true;
    linhas.UpdateObject = &escrita;
    escrita.InsertSQL.SetText(
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, "
        "SEQUENCIA_EMBARQUE, SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, VALOR, VALOR_UNITARIO_FOB, VALOR_FRETE, "
        "QUANTIDADE_EXPEDIDO, PESO_EXPEDIDO) VALUES (:ID_CONTAINER_PRODUTO, :ID_CONTAINER, :CODIGO_EMPRESA, "
        ":SEQUENCIA_EMBARQUE, :SEQUENCIAL_PRODUTO, :TIPO_UNIDADE, :QUANTIDADE, :VALOR, :VALOR_UNITARIO_FOB, "
        ":VALOR_FRETE, :QUANTIDADE_EXPEDIDO, :PESO_EXPEDIDO)");
    linhas.AfterInsert = [](dataset::DataSet& d) {
      d.FieldByName("ID_CONTAINER_PRODUTO").SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_container_produto"));
      // A starting value that the filling replaces: the lines stored in the test below have
      // company 2, taken over with the note.
      d.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    };
    linhas.BeforePost = [recusa](dataset::DataSet& d) {
      if (d.FieldByName("SEQUENCIAL_PRODUTO").AsInteger() == recusa) throw std::runtime_error("produto recusado");
    };
    // Writing the line at its post means that the first product is already in the database when
    // the second is refused. Otherwise a refusal would have nothing to take back, and the
    // all-or-none check would prove little.
    linhas.AfterPost = [this](dataset::DataSet&) {
      linhas.ApplyUpdates();
      linhas.CommitUpdates();
    };
  }
  dataset::Query linhas;
  dataset::UpdateSQL escrita;
};

TEST_F(ContainersTest, AWarehouseContainerPostedWithItsNoteTakesTheNotesProductsOnceAndAllOrNone) {
  const std::string linhas =
      "SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 932";
  // Points the editor at the given lines and posts the container, which starts the filling. The
  // Post is called without DispatchEvent, so an error thrown by a line's handler reaches the
  // caller with its own type.
  auto posta = [&](LinhasDoContainer& form) {
    editor->Q_ContainerProdutoContainer = &form.linhas;
    dataset::Query& container = Container(932);
    container.Edit();
    container.FieldByName("LACRE_SIF").SetAsString("SIF-99901-932");
    container.Post();
  };
  NaOrdem([&] {
    // Product 3 is refused after product 2 has been written, so the count of 0 and the empty
    // dataset show that the first line was taken back in both places.
    LinhasDoContainer recusada(*editor->Q_Container.Connection(), 3);
    EXPECT_THROW(posta(recusada), std::runtime_error);
    EXPECT_EQ(Read(linhas).AsInteger(), 0) << "the note's first product is not left alone";
    EXPECT_TRUE(recusada.linhas.IsEmpty());

    LinhasDoContainer aceita(*editor->Q_Container.Connection());
    posta(aceita);
    // The second post finds the container already with products and must add nothing: filling it
    // again would give 4 lines and not 2.
    posta(aceita);
    // The lines end with these steps while the editor lives on, so its pointer to them is cleared
    // first.
    editor->Q_ContainerProdutoContainer = nullptr;
  });
  EXPECT_EQ(Read(linhas).AsInteger(), 2) << "a container with products is not filled again";
  // Read as company/shipment/product/quantity/expedited quantity/expedited weight/value in
  // hundredths: the first line is 12500 of product 2, with 500 expedited weighing 12000 and a
  // value of 8.40. Multiplying by 100 makes the value a whole number, so the text does not depend
  // on the session's decimal separator.
  EXPECT_EQ(Text("SELECT WM_CONCAT(CODIGO_EMPRESA || '/' || SEQUENCIA_EMBARQUE || '/' || SEQUENCIAL_PRODUTO || '/' || "
                 "QUANTIDADE || '/' || QUANTIDADE_EXPEDIDO || '/' || PESO_EXPEDIDO || '/' || VALOR * 100) "
                 "FROM (SELECT * FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 932 ORDER BY SEQUENCIAL_PRODUTO)"),
            "2/1/2/12500/500/12000/840,2/1/3/0/80/1900/220");
}

// The note also carries a product the order has no item of: the container
// form refuses that product, and the lines of the note's other products go
// with it, so the container is not left loaded without part of its note.
// (The company lets container values differ from the items', so the
// product is the only thing refused.)
TEST_F(ContainersTest, ANoteWithAProductThatIsNoItemOfTheOrderFillsNoLine) {
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET PERMITE_ALTERAR_VLR_CONTAINER = 1 WHERE CODIGO_EMPRESA = 4");
  // Product 4 is the one with no item in the order. The other values agree with each other, 3000
  // of weight at 2.50 being 7500.00, so that they give no reason of their own for a refusal.
  Execute("INSERT INTO DUVKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
          "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL) "
          "VALUES (33713, 3371, 4, 'P', 60, 3000, 2.50, 7500.00)");
  NaOrdem([&] {
    ui::DialogScript script;
    EXPECT_FALSE(PostaComNota());
    EXPECT_EQ(script.Texts(), QStringList{"Produto inexistente nesta ordem de venda !"});
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 932").AsInteger(), 0);
}

// The same note chosen for a container that had none: refused, it leaves
// the container without the note's number (stored and shown), and a later
// post of another container writes nothing of it.
TEST_F(ContainersTest, ANoteWhoseProductsAreRefusedLeavesTheContainerWithoutItsNumber) {
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET PERMITE_ALTERAR_VLR_CONTAINER = 1 WHERE CODIGO_EMPRESA = 4");
  Execute("INSERT INTO DUVKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
          "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL) "
          "VALUES (33713, 3371, 4, 'P', 60, 3000, 2.50, 7500.00)");
  Execute("UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_NOTA_REMESSA = NULL WHERE ID_CONTAINER = 932");
  // NVL makes a null note read as 0, so the text "0" stands for a container without a note.
  const std::string nota = "SELECT NVL(SEQUENCIAL_NOTA_REMESSA, 0) FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 932";
  NaOrdem([&] {
    ui::DialogScript script;
    dataset::Query& container = Container(932);
    container.Edit();
    // The note and the seal are set in one edit. The refusal must therefore undo a note that this
    // very post was bringing in, where the test above had it stored beforehand.
    container.FieldByName("SEQUENCIAL_NOTA_REMESSA").SetAsInteger(3371);
    container.FieldByName("LACRE_SIF").SetAsString("SIF-99901-932");
    EXPECT_FALSE(dataset::DispatchEvent([&] { container.Post(); }));
    EXPECT_EQ(script.Texts(), QStringList{"Produto inexistente nesta ordem de venda !"});
    EXPECT_EQ(Text(nota), "0");
    EXPECT_TRUE(container.FieldByName("SEQUENCIAL_NOTA_REMESSA").IsNull());
    // An update still held for this row would be sent along with the next post of the dataset,
    // which is what the post of 931 below is there to catch.
    EXPECT_FALSE(container.UpdatesPending());

    // This is the same dataset as `container`, now standing on 931, so 932 is checked from the
    // database afterwards.
    dataset::Query& outro = Container(931);
    outro.Edit();
    outro.FieldByName("LACRE").SetAsString("LC-931");
    outro.Post();
  });
  EXPECT_EQ(Text(nota), "0");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 932"), "0");
  EXPECT_EQ(Text("SELECT LACRE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931"), "LC-931");
}

// Filled through the container form's own rules, with the company's values
// locked: the item without an FOB price (3205) takes none, which is its value.
TEST_F(ContainersTest, TheNotesLinesPassTheContainerFormsRulesWhenTheirValuesAreTheItems) {
  NaOrdem([&] {
    // Collects what the form's rules might say, so that a refusal shows up with its text in the
    // failure message.
    ui::DialogScript script;
    EXPECT_TRUE(PostaComNota());
    EXPECT_TRUE(script.Texts().isEmpty()) << script.Texts().join(" | ").toStdString();
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 932").AsInteger(), 2);
}

// A container row refused because another user changed the container:
// "Grava" says so once and the editor stays with the row as typed, as it
// does for a refused header.
TEST_F(ContainersTest, AContainerRowChangedByAnotherUserKeepsTheEditorAndItsTyping) {
  NaOrdem([&] {
    ui::DialogScript script;
    Foca(931);
    // The other user's change comes after the editor has loaded the row and before the typing, so
    // the editor still holds the former seal when it saves.
    Execute("UPDATE DUVKA_VEN.CONTAINER SET LACRE = 'LC-OUTRO' WHERE ID_CONTAINER = 931");
    editor->Q_Container.Edit();
    editor->Q_Container.FieldByName("LACRE").SetAsString("LC-MEU");
    editor->B_Grava->Click();
    EXPECT_EQ(script.Texts(), QStringList{forms::TextoRegistroAlterado(forms::kRegistroAlterado)});
    EXPECT_TRUE(editor->isVisible()) << "the editor stays";
    EXPECT_EQ(editor->Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 931);
    EXPECT_EQ(editor->Q_Container.FieldByName("LACRE").AsString(), "LC-MEU") << "the typing stays";
    // Cancel drops an edit still open and CancelUpdates drops a change already posted to the
    // cache. Without them the refused row could still be waiting when the editor closes.
    editor->Q_Container.Cancel();
    editor->Q_Container.CancelUpdates();
  });
  EXPECT_EQ(Text("SELECT LACRE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931"), "LC-OUTRO");
}

// Two containers of invoice 3311 selected in the grid and deleted with the
// tab's delete button: both go, each with its product line, certificate,
// shipping mark and criterion, as one delete each.
TEST_F(ContainersTest, TwoSelectedContainersAreDeletedWithWhatBelongsToThem) {
  // Rows are added to both containers, with the container's number as their key, so that the
  // deletion has something to remove in each dependent table.
  for (int container : {931, 932}) {
    const std::string id = std::to_string(container);
    Execute("INSERT INTO DUVKA_VEN.CONTAINER_CERTIFICADO (ID_CONTAINER_CERTIFICADO, ID_CONTAINER, TIPO, NUMERO) VALUES (" +
            id + ", " + id + ", 'SA', " + id + ")");
    Execute("INSERT INTO DUVKA_VEN.CONTAINER_SHIPING (ID_CONTAINER_SHIPING, ID_CONTAINER, SHIPING_MARK) VALUES (" + id +
            ", " + id + ", 'MARK " + id + "')");
  }
  Execute("INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, ID_CONTAINER, "
          "ID_CONTAINER_PRODUTO) VALUES (931, 931, 33211)");
  // One count for each table, in the order of the list. "2 1 2 2 1 " means two containers, one
  // product line (33211, of 931), two certificates, two shipping marks and one criterion. It is
  // checked before the deletion too, so that the zeros at the end cannot come from tables that
  // were empty to begin with.
  const auto left = [&] {
    std::string counts;
    for (const char* table : {"CONTAINER", "CONTAINER_PRODUTO", "CONTAINER_CERTIFICADO", "CONTAINER_SHIPING",
                              "CRITERIO_EXPEDICAO_CONTAINER"})
      counts += Text(std::string("SELECT COUNT(*) FROM DUVKA_VEN.") + table + " WHERE ID_CONTAINER IN (931, 932)") + " ";
    return counts;
  };
  ASSERT_EQ(left(), "2 1 2 2 1 ");
  NaOrdem([&] {
    Foca(931);
    ui::ViewTable* table = TableOf(editor->DTVContainer);
    ASSERT_NE(table, nullptr);
    int first = -1;
    // The row is found by its text because its position depends on the rows above it. The loop
    // stops at the first match, and -1 means that none was found.
    for (int row = 0; row < table->model()->rowCount() && first < 0; ++row)
      if (CellText(table, row, "No. Container") == "CXEU3300001") first = row;
    ASSERT_GE(first, 0);
    ASSERT_EQ(CellText(table, first + 1, "No. Container"), "CXEU3300002");
    ClickCell(table, first, "No. Container");
    const QModelIndex second = table->model()->index(first + 1, ColumnOf(table, "No. Container"));
    // The plain click selects the first row and the Ctrl+click adds the second to it. The event
    // goes to the viewport, whose coordinates visualRect uses; sent to the table itself it would
    // not land on the cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, table->visualRect(second).center());
    ASSERT_EQ(editor->DTVContainer->SelectedRecords().size(), 2u);
    // A single answer for two containers: the question is asked once for the whole selection.
    ui::DialogScript script({ui::mrYes});
    editor->b_exclui->Click();
    EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
    EXPECT_FALSE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(931)}));
    EXPECT_FALSE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(932)}));
  });
  EXPECT_EQ(left(), "0 0 0 0 0 ");
  // Two other containers of the same invoice remain, so the deletion went by the selection and not
  // by the invoice.
  EXPECT_EQ(Text("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 3311"), "2");
}

// An inactive carrier typed in a container's cell is refused once: leaving
// the row after (a click on another container, an arrow) says nothing more,
// and the container keeps its carrier.
TEST_F(ContainersTest, AnInactiveCarrierTypedInTheGridIsRefusedOncePerAction) {
  const QString inativa =
      "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
  // `sai` names the way of leaving the row in a failure's trace, and `faz` does it, given the
  // table and the row of container 932.
  struct Caso {
    const char* sai;
    std::function<void(ui::ViewTable*, int)> faz;
  };
  const Caso casos[] = {
      {"a click on the container above", [](ui::ViewTable* table, int linha) {
         ClickCell(table, linha - 1, "No. Container");
       }},
      {"Up", [](ui::ViewTable* table, int) { QTest::keyClick(table, Qt::Key_Up); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.sai);
    NaOrdem([&] {
      Foca(932);
      ui::ViewTable* table = TableOf(editor->DTVContainer);
      ASSERT_NE(table, nullptr);
      int linha = -1;
      for (int row = 0; row < table->model()->rowCount() && linha < 0; ++row)
        if (CellText(table, row, "No. Container") == "CXEU3300002") linha = row;
      // Both ways of leaving go to the row above, so there has to be one, and it has to be another
      // container and not the invoice's own row.
      ASSERT_GE(linha, 1);
      ASSERT_EQ(CellText(table, linha - 1, "No. Container"), "CXEU3300001");
      ui::DialogScript script;
      TypeInCell(editor->DTVContainer, linha, "Transportadora", "3352");
      // Lets queued events run before the messages are counted, so that a second message arriving
      // late is not missed.
      QApplication::processEvents();
      EXPECT_EQ(script.Texts(), QStringList{inativa});
      caso.faz(TableOf(editor->DTVContainer), linha);
      QApplication::processEvents();
      // The script is still the one from before the typing, so its list adds up: a repeated
      // refusal on leaving the row would make it two texts.
      EXPECT_EQ(script.Texts(), QStringList{inativa}) << script.Texts().join(" | ").toStdString();
      EXPECT_EQ(Text("SELECT SEQUENCIAL_TRANSPORTADORA FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 932"), "3351");
    });
  }
}

TEST_F(ContainersTest, ReleasedContainersShowTheirProductsNetOfTransfersWithTotalsOnWhatWasStuffed) {
  NaOrdem([&] {
    dataset::Query& produtos = editor->Q_ContainerProduto;
    struct Linha {
      int id;
      const char* tipo;
      double quantidade, peso, bruto, total;
      const char* criterios;
    };
    // The third line shows the two sides of the rule: its expedited quantity and weights come to 0
    // and its total is still 4400, because the total goes by what was stuffed and not by what is
    // left after transfers. The transferred part is a line of its own, 33232, marked
    // "TRANSFERENCIA".
    const Linha linhas[] = {
        {33231, "FATURAMENTO", 400, 9800, 10200, 98010.0, "Sim"},
        {33232, "TRANSFERENCIA", 100, 2300, 2400, 18630.0, "Não"},
        {33233, "FATURAMENTO", 0, 0, 0, 4400.0, "Não"},
    };
    for (const Linha& linha : linhas) {
      ASSERT_TRUE(produtos.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(linha.id)})) << linha.id;
      EXPECT_EQ(produtos.FieldByName("TIPO_EXPEDICAO").AsString(), linha.tipo);
      EXPECT_DOUBLE_EQ(produtos.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), linha.quantidade) << linha.id;
      EXPECT_DOUBLE_EQ(produtos.FieldByName("PESO_EXPEDIDO").AsFloat(), linha.peso) << linha.id;
      EXPECT_DOUBLE_EQ(produtos.FieldByName("PESO_BRUTO_EXPEDIDO").AsFloat(), linha.bruto) << linha.id;
      EXPECT_DOUBLE_EQ(produtos.FieldByName("VALOR_TOTAL").AsFloat(), linha.total) << linha.id;
      EXPECT_EQ(produtos.FieldByName("CRITERIOS").AsString(), linha.criterios);
    }
    // Container 931 is in the same order and has a product line, so its absence here comes from
    // its not being released.
    EXPECT_FALSE(produtos.Locate("ID_CONTAINER", {Variant::Integer(931)})) << "not released";
    EXPECT_TRUE(editor->DTVContainerProduto->ColumnByField("SEQUENCIA_EMBARQUE")->Visible());

    // Opened from the outside in, since the container's record lies below its invoice. Pending
    // events are then run so that the expanded rows are painted before the picture is taken.
    ui::GridRecord invoice = editor->DTVInvoice->FindRecordByKey(Variant::Integer(3311));
    invoice.Expand(false);
    editor->DTVContainer->FindRecordByKey(Variant::Integer(933)).Expand(false);
    Foca(933);
    QApplication::processEvents();
    ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-Containers");
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
