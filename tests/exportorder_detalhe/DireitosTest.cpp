// The rights of the export order editor on every path that deletes, inserts
// or changes a row it shows: the buttons, the pop-up menus and their keys,
// Ctrl+Del in the grids, each level of the invoice grid, the dialogs opened
// from it. A user without the right changes nothing, whichever way, and is
// told so at the click, before any question or window; a user with the
// rights goes on by the same paths.
#include <QMenu>
#include <QTimer>

#include "EditorGrid.h"
#include "InvoiceFormFixture.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheCopiarContainer.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheContraMarca.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/windows/Menus.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

constexpr const char* kSemExcluir = "Usuário sem permissão para excluir registros.";
constexpr const char* kSemAlterar = "Usuário sem permissão para alterar registros.";
constexpr const char* kSemIncluir = "Usuário sem permissão para incluir registros.";
constexpr const char* kPergunta = "Deseja excluir registro?";

class DireitosTest : public InvoiceFormTest {
 protected:
  // The user OPERADOR of company 1 with exactly these prohibitions.
  void Usuario(int noInsert, int noUpdate, int noDelete) {
    Execute("UPDATE DUVKA.USUARIO_DIREITO SET NO_INSERT = " + std::to_string(noInsert) +
            ", NO_UPDATE = " + std::to_string(noUpdate) + ", NO_DELETE = " + std::to_string(noDelete) +
            " WHERE USERNAME = 'OPERADOR'");
    LogIn("OPERADOR");
  }
  int Conta(const std::string& from) { return Read("SELECT COUNT(*) FROM " + from).AsInteger(); }

 public:
  void FocaProduto() {
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    ClickCell(TableOf(editor->DTVProduto), 1, "Descrição");
  }
  void FocaInvoice() {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    editor->cxGrid1->SetFocusedView(editor->DTVInvoice);
  }
  void FocaContainer() {
    FocaInvoice();
    editor->DTVInvoice->Record(0).Expand(false);
    editor->cxGrid1->Refresh();
    editor->cxGrid1->SetFocusedView(editor->DTVContainer);
  }
  // A screen step may have enabled the button again: the check must hold anyway.
  static void Clica(ui::SpeedButton* botao) {
    botao->setEnabled(true);
    botao->Click();
  }
  static void CtrlDel() { ui::test::PressKey(Qt::Key_Delete, Qt::ControlModifier); }
  // Runs `acao`; a window it shows meanwhile is answered by `resposta` as a
  // user who goes on would, so that a path that forgets the check writes.
  static void ResponderSeAbrir(QWidget& janela, const std::function<void()>& resposta,
                               const std::function<void()>& acao) {
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      if (!janela.isVisible()) return;
      vigia.stop();
      resposta();
    });
    vigia.start();
    acao();
    vigia.stop();
  }
  // Runs `gesto`; true when it opened `janela` (closed at once).
  static bool Abre(ui::Form& janela, const std::function<void()>& gesto) {
    bool aberto = false;
    ResponderSeAbrir(
        janela,
        [&] {
          aberto = true;
          janela.Close();
        },
        gesto);
    return aberto;
  }
  // The same on the "Contra Marca" tab, for the counter-mark dialog.
  bool ContraMarcaAbre(const std::function<void()>& gesto) {
    editor->PageControl1->SetActivePage(editor->tbContraMarca);
    return Abre(*editor->F_OrdemVendaExportacaoDetalheContraMarca, gesto);
  }
  // From the first container, the copy dialog answered with the container's
  // own invoice, two copies.
  void CopiaContainer(const std::function<void()>& clique) {
    FocaContainer();
    auto& dialogo =
        *static_cast<TF_OrdemVendaExportacaoDetalheCopiarContainer*>(editor->F_OrdemVendaExportacaoDetalheCopiarContainer);
    ResponderSeAbrir(
        dialogo,
        [&] {
          dialogo.edInvoice->setText("FE-0001/26");
          dialogo.edQuantidade->setValue(2);
          dialogo.SpeedButton2->Click();
          if (dialogo.isVisible()) dialogo.Close();
        },
        clique);
  }
  // From an item, the copy-items dialog answered with every item of order
  // 801 and "Copiar".
  void CopiaItens(const std::function<void()>& clique) {
    FocaProduto();
    TF_OrdemVendaExportacaoCopia& dialogo = *editor->F_OrdemVendaExportacaoCopia;
    ResponderSeAbrir(
        dialogo,
        [&] {
          dialogo.edtOrdemVenda->setText("801");
          dialogo.edtOrdemVendaExit();
          dialogo.b_SelecionarTodosEtqOV->Click();
          dialogo.B_Novo->Click();
          if (dialogo.isVisible()) dialogo.Close();
        },
        clique);
  }
};

struct Caminho {
  const char* nome;
  const char* linhas;  // the rows the path would delete from (SQL FROM ... WHERE ...)
  void (*executa)(TF_OrdemVendaExportacaoDetalhe& editor, DireitosTest& teste);
};

struct Perfil {
  const char* nome;
  int noUpdate;
  int noDelete;
  const char* recusa;
};

TEST_F(DireitosTest, NoPathDeletesARowTheUserMayNotDelete) {
  const Caminho caminhos[] = {
      {"Exclui Item on Produtos", "DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 700",
       [](TF_OrdemVendaExportacaoDetalhe& e, DireitosTest& t) {
         t.FocaProduto();
         DireitosTest::Clica(e.b_ExcluiProduto);
       }},
      {"Ctrl+Del on Produtos", "DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 700",
       [](TF_OrdemVendaExportacaoDetalhe& e, DireitosTest& t) {
         t.FocaProduto();
         e.b_ExcluiProduto->setEnabled(true);
         DireitosTest::CtrlDel();
       }},
      {"pop-up Exclui on Produtos", "DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 700",
       [](TF_OrdemVendaExportacaoDetalhe& e, DireitosTest& t) {
         t.FocaProduto();
         e.b_ExcluiProduto->setEnabled(true);
         e.PopupMenu3->findChild<QAction*>("Exclui3")->setEnabled(true);
         e.PopupMenu3->findChild<QAction*>("Exclui3")->trigger();
       }},
      {"minus on an invoice", "DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 700",
       [](TF_OrdemVendaExportacaoDetalhe& e, DireitosTest& t) {
         t.FocaInvoice();
         DireitosTest::Clica(e.b_exclui);
       }},
      {"Ctrl+Del on an invoice", "DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 700",
       [](TF_OrdemVendaExportacaoDetalhe&, DireitosTest& t) {
         t.FocaInvoice();
         DireitosTest::CtrlDel();
       }},
      {"minus on a container", "DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 710",
       [](TF_OrdemVendaExportacaoDetalhe& e, DireitosTest& t) {
         t.FocaContainer();
         DireitosTest::Clica(e.b_exclui);
       }},
      {"Ctrl+Del on a container", "DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 710",
       [](TF_OrdemVendaExportacaoDetalhe&, DireitosTest& t) {
         t.FocaContainer();
         DireitosTest::CtrlDel();
       }},
  };
  const Perfil usuarios[] = {{"without the delete right", 0, 1, kSemExcluir},
                              {"without the update right", 1, 0, kSemAlterar},
                              {"without either", 1, 1, kSemExcluir}};
  for (const Perfil& usuario : usuarios) {
    Usuario(0, usuario.noUpdate, usuario.noDelete);
    for (const Caminho& caminho : caminhos) {
      SCOPED_TRACE(std::string(usuario.nome) + ", " + caminho.nome);
      OpenOrders(1, 700);
      const int antes = Conta(caminho.linhas);
      ASSERT_GT(antes, 0);
      ui::DialogScript script({ui::mrYes, ui::mrYes});
      Alter([&] {
        caminho.executa(*editor, *this);
        Leave();
      });
      EXPECT_EQ(Conta(caminho.linhas), antes);
      EXPECT_FALSE(script.Texts().contains(kPergunta)) << script.Texts().join('|').toStdString();
      for (const QString& texto : script.Texts())
        EXPECT_TRUE(texto == usuario.recusa || texto == "Dados alterados. Deseja gravar o registro?")
            << texto.toStdString();
    }
  }
}

// "Mover Container" changes the container's invoice: without the update
// right the click is refused with the rights message and the move dialog
// does not open, whatever the button's state.
TEST_F(DireitosTest, MovingAContainerNeedsTheUpdateRight) {
  Usuario(0, 1, 0);
  OpenOrders(1, 700);
  const std::string invoice = "SELECT ID_INVOICE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = ";
  const duvka::test::AnsweringUser script;
  bool dialogoAberto = false;
  Alter([&] {
    FocaContainer();
    const std::string container = std::to_string(editor->Q_Container.FieldByName("ID_CONTAINER").AsInteger());
    const int antes = Read(invoice + container).AsInteger();
    editor->b_MoverContainer->setEnabled(true);
    dialogoAberto =
        Abre(*editor->F_OrdemVendaExportacaoDetalheMoverContainer, [&] { Clica(editor->b_MoverContainer); });
    EXPECT_EQ(Read(invoice + container).AsInteger(), antes);
    Leave();
  });
  EXPECT_FALSE(dialogoAberto);
  EXPECT_EQ(script.Texts().value(0), kSemAlterar) << script.Texts().join('|').toStdString();
}

// The same keys with both rights do delete: Ctrl+Del is a real path.
TEST_F(DireitosTest, CtrlDelWithBothRightsDeletesTheItemAsTheButtonDoes) {
  Execute("INSERT INTO DUVKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 2)");
  // The order's counter-marks hold its items; without them an item may go.
  Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_ORDEM_VENDA_ITEM IN (3131, 3132)");
  // Nor does a proforma lock them.
  SemProforma(3122);
  Usuario(0, 0, 0);
  OpenOrders(2, 3122);
  ui::DialogScript script({ui::mrYes});
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    ui::ViewTable* tabela = TableOf(editor->DTVProduto);
    int linha = -1;
    for (int row = 0; row < tabela->model()->rowCount(); ++row)
      if (CellText(tabela, row, "Produto") == "1001") linha = row;
    ASSERT_GE(linha, 0);
    ClickCell(tabela, linha, "Descrição");
    CtrlDel();
    Leave();
  });
  EXPECT_EQ(script.Texts(), QStringList{kPergunta});
  EXPECT_EQ(Conta("DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 3122"), 1);
}

// The paths that insert a row beside the record: without the insert right
// the click is refused with the rights message, and no window behind it
// opens or writes, even answered by a user who goes on. The messages are
// real message boxes, pressed as a user presses them.
TEST_F(DireitosTest, NoPathInsertsARowTheUserMayNotInsert) {
  constexpr const char* kContainers = "DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 710";
  constexpr const char* kItens = "DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 700";
  struct Inclusao {
    const char* nome;
    const char* linhas;
    void (DireitosTest::*copia)(const std::function<void()>& clique);
    void (*clique)(TF_OrdemVendaExportacaoDetalhe& editor);
  };
  const Inclusao caminhos[] = {
      {"Copiar Container", kContainers, &DireitosTest::CopiaContainer,
       [](TF_OrdemVendaExportacaoDetalhe& e) { Clica(e.b_CopiarContainer); }},
      {"Ctrl+O on a container", kContainers, &DireitosTest::CopiaContainer,
       [](TF_OrdemVendaExportacaoDetalhe& e) {
         e.b_CopiarContainer->setEnabled(true);
         ui::test::PressKey(Qt::Key_O, Qt::ControlModifier);
       }},
      {"Copia Itens", kItens, &DireitosTest::CopiaItens, [](TF_OrdemVendaExportacaoDetalhe& e) { Clica(e.btnCopiar); }},
      {"Copiar in the copy dialog however shown", kItens, &DireitosTest::CopiaItens,
       [](TF_OrdemVendaExportacaoDetalhe& e) { e.F_OrdemVendaExportacaoCopia->ShowModal(); }},
  };
  Usuario(1, 0, 0);
  for (const Inclusao& caminho : caminhos) {
    SCOPED_TRACE(caminho.nome);
    OpenOrders(1, 700);
    const int antes = Conta(caminho.linhas);
    const duvka::test::AnsweringUser script;
    Alter([&] {
      (this->*caminho.copia)([&] { caminho.clique(*editor); });
      Leave();
    });
    EXPECT_EQ(Conta(caminho.linhas), antes);
    EXPECT_EQ(script.Texts().value(0), kSemIncluir) << script.Texts().join('|').toStdString();
    EXPECT_FALSE(script.Texts().contains("Cópia efetuada com sucesso !"));
    EXPECT_FALSE(script.Texts().contains("Produto(s) copiado(s) com sucesso!"));
  }

  // "Vincular Proforma" in the invoice form: its search is not even offered.
  const int vinculos = Conta("DUVKA_VEN.PROFORMA_INVOICE WHERE ID_INVOICE = 811");
  const duvka::test::AnsweringUser script;
  AlterInvoice(1, 801, 811, [&](Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet5);
    ResponderSeAbrir(*search, [&] { search->B_OK->Click(); }, [&] { form.btnIncluirProforma->Click(); });
  });
  EXPECT_EQ(Conta("DUVKA_VEN.PROFORMA_INVOICE WHERE ID_INVOICE = 811"), vinculos);
  EXPECT_EQ(script.Texts().value(0), kSemIncluir) << script.Texts().join('|').toStdString();
}

// "Incluir" of the "Contra Marca" tab without the insert right: refused
// before the order's header is posted (its save rules write the production
// distribution) and before the counter-mark dialog shows.
TEST_F(DireitosTest, ANewCounterMarkIsRefusedBeforeTheHeaderIsPosted) {
  Execute("INSERT INTO DUVKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 2)");
  Usuario(1, 0, 0);
  OpenOrders(2, 3122);
  int postagens = 0;
  MainTable->BeforePost = [&postagens](dataset::DataSet&) { ++postagens; };
  const std::string marcas = "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA WHERE ID_ORDEM_VENDA = 3122";
  const int antes = Conta(marcas);
  const duvka::test::AnsweringUser script;
  bool dialogoAberto = false;
  Alter([&] {
    dialogoAberto = ContraMarcaAbre([&] { Clica(editor->AddContraMarca); });
    EXPECT_EQ(postagens, 0) << "the header was posted before the right was asked";
    Leave();
  });
  EXPECT_FALSE(dialogoAberto);
  EXPECT_EQ(Conta(marcas), antes);
  EXPECT_EQ(script.Texts().value(0), kSemIncluir) << script.Texts().join('|').toStdString();

  // Without the update right a double click on a counter-mark shows it,
  // and leaves the header as it is.
  Usuario(0, 1, 0);
  OpenOrders(2, 3122);
  MainTable->BeforePost = [&postagens](dataset::DataSet&) { ++postagens; };
  Alter([&] {
    EXPECT_TRUE(ContraMarcaAbre([&] { editor->grdContraMarcaDBBandedTableView1->OnDblClick(); }));
    EXPECT_EQ(postagens, 0) << "the header was posted for a user who may not change it";
    Leave();
  });
}

// The windows the editor opens on the order's behalf (the label transfer,
// the requirement remarks' catalogue, the bank remarks, the printing that
// saves the order first) ask for the update right at the click, whatever
// their button's state: without it nothing opens and nothing is written (the
// order's save rules write its production distribution). The messages are
// real boxes, pressed as a user presses them.
TEST_F(DireitosTest, TheWindowsOpenedForTheOrderNeedTheUpdateRight) {
  const struct {
    const char* nome;
    ui::SpeedButton* TF_OrdemVendaExportacaoDetalhe::*botao;
  } caminhos[] = {
      {"Transferir", &TF_OrdemVendaExportacaoDetalhe::btnTransfEtqOV},
      {"Exigências +", &TF_OrdemVendaExportacaoDetalhe::btnAddObservacaoExigencia},
      {"Observação Banco", &TF_OrdemVendaExportacaoDetalhe::btnObservacaoBanco},
      {"Imprimir", &TF_OrdemVendaExportacaoDetalhe::B_Imprimir},
  };
  const std::string distribuicao = "DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO";
  const int distribuidos = Conta(distribuicao);
  Usuario(0, 1, 0);
  for (const auto& caminho : caminhos) {
    SCOPED_TRACE(caminho.nome);
    OpenOrders(1, 700);
    QStringList janelas;
    const duvka::test::AnsweringUser script({}, [&](QWidget* janela) {
      if (janela == editor.get()) return QString();
      janelas << janela->objectName();
      if (auto* form = dynamic_cast<ui::Form*>(janela)) form->Close();
      return QString();
    });
    Alter([&] {
      Clica((*editor).*caminho.botao);
      Leave();
    });
    EXPECT_EQ(janelas, QStringList{});
    EXPECT_EQ(script.Texts().value(0), kSemAlterar) << script.Texts().join('|').toStdString();
    EXPECT_EQ(Conta(distribuicao), distribuidos);
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
