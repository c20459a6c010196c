// "Copia Itens" of the editor's "Produtos" tab: the source order typed, the
// items ticked with the three buttons, the copy by the server package, and a
// new destination saved by its header rules before anything is copied.
#include <QRadioButton>
#include <QTabBar>

#include "../exportorder_detalhe/EditorGrid.h"
#include "RegrasCabecalhoFixture.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Field.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

constexpr const char* kSucesso = "Produto(s) copiado(s) com sucesso!";

// The dialog belongs to the editor, so each test nests its steps: the order is opened first, then
// the dialog inside it, and the dialog can still be inspected after it closes.
class CopiaItensTest : public RegrasCabecalhoFixture {
 protected:
  TF_OrdemVendaExportacaoCopia& copia() { return *editor().F_OrdemVendaExportacaoCopia; }

  // Opens the "Produtos" tab and, from its "Copia Itens", the dialog, in which `steps` run.
  void CopiaItens(std::function<void()> steps) {
    ui::PageControl* pages = editor().PageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(editor().TabProdutos)).center());
    ASSERT_EQ(pages->ActivePage(), editor().TabProdutos);
    // A failed ASSERT returns from this helper only, so the dialog's steps are then skipped while
    // the calling test goes on.
    ASSERT_TRUE(editor().btnCopiar->isEnabled());
    // The steps are handed over before the click because they run while the dialog is shown; once
    // it is open, this method has no chance to register them.
    ui::test::WhenShown(&copia(), std::move(steps));
    QTest::mouseClick(editor().btnCopiar, Qt::LeftButton);
  }
  // Selecting all makes the number replace the "0" the field starts with instead of joining it.
  // Tab then leaves the field, and callers expect the description and items to be loaded on
  // return.
  void Origem(const QString& ordem) {
    QLineEdit* edit = copia().edtOrdemVenda;
    edit->setFocus();
    edit->selectAll();
    ui::test::TypeText(edit, ordem);
    ui::test::PressKey(Qt::Key_Tab);
  }
  void Clica(ui::SpeedButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The ticks of the source items, in the list's order.
  QString Marcas() {
    // One digit per row, so "101" means three items with the first and third ticked, and the
    // length also checks the row count. The walk moves the dataset's cursor and leaves it past the
    // last row.
    QString marcas;
    dataset::Query& itens = copia().qryOrdemVendas;
    for (itens.First(); !itens.Eof(); itens.Next()) marcas += QString::number(itens.FieldByName("SELECIONADO").AsInteger());
    return marcas;
  }
  std::int64_t Itens(std::int64_t ordem) {
    // Counts in the table itself, not in the dialog's or editor's datasets, so it shows what the
    // copy really stored.
    return Lido("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = " + std::to_string(ordem))
        .AsInteger();
  }
};

TEST_F(CopiaItensTest, TheButtonsTickUntickAndInvertAndAnotherSourceDropsTheTicks) {
  Empresa(4);
  Altera(4101, [&] {
    CopiaItens([&] {
      EXPECT_EQ(copia().windowTitle(), "Copiar Itens");
      EXPECT_EQ(copia().B_Novo->text(), "&Copiar");
      EXPECT_FALSE(copia().B_Grava->isVisible());
      EXPECT_EQ(copia().edtOrdemVenda->text(), "0");
      Origem("4131");
      EXPECT_EQ(copia().txtOrdemVenda->text(), "MODELO DE ITENS - CORTES E MIUDOS");
      EXPECT_EQ(Marcas(), "000");
      Clica(copia().b_InverterSelecaoEtqOV);
      EXPECT_EQ(Marcas(), "111") << "inverting nothing ticks every row";
      Clica(copia().b_DesmarcarTodosEtqOv);
      EXPECT_EQ(Marcas(), "000");
      Clica(copia().b_SelecionarTodosEtqOV);
      EXPECT_EQ(Marcas(), "111");
      EXPECT_EQ(TableOf(copia().DbtvProducao)->model()->rowCount(), 3);
      copia().resize(600, 400);
      ui::test::SaveScreenshot(copia(), "exportorder", "F_OrdemVendaExportacaoCopia");
      // Order 3201 has two items: "00" shows both that the list was replaced and that the three
      // ticks of 4131 were not carried over.
      Origem("3201");
      EXPECT_EQ(Marcas(), "00");
      Origem("4131");
      EXPECT_EQ(Marcas(), "000") << "the list was read again";
      Clica(copia().B_Sair);
    });
    // The dialog object outlives its closing, so it must have been reset to "0" and an empty list
    // for the next time it is opened.
    EXPECT_FALSE(copia().isVisible());
    EXPECT_EQ(copia().edtOrdemVenda->text(), "0");
    EXPECT_TRUE(copia().qryOrdemVendas.IsEmpty());
    Desiste();
  });
  EXPECT_EQ(script.Texts(), QStringList()) << script.Texts().join(" | ").toStdString();
}

TEST_F(CopiaItensTest, F3SearchesTheOtherOrdersOfTheCompany) {
  forms::TF_PesquisaGlobal5 search(nullptr, session.get());
  // The search form is reached through this global pointer, so it has to be set before F3 is
  // pressed.
  forms::F_PesquisaGlobal5 = &search;
  Empresa(4);
  int linhas = 0;
  Altera(4101, [&] {
    CopiaItens([&] {
      ui::test::WhenShown(&search, [&] {
        // Counted before anything is typed, so the number covers the whole list offered and not
        // just the rows matching "modelo".
        linhas = search.DBGrid1->Model()->rowCount();
        ui::test::TypeText(search.Word_Search, "modelo");
        ui::test::PressKey(Qt::Key_Return);
      });
      copia().edtOrdemVenda->setFocus();
      ui::test::PressKey(Qt::Key_F3);
      EXPECT_EQ(copia().edtOrdemVenda->text(), "4131");
      EXPECT_EQ(copia().txtOrdemVenda->text(), "MODELO DE ITENS - CORTES E MIUDOS");
      EXPECT_EQ(copia().qryOrdemVendas.RecordCount(), 3);
      Clica(copia().B_Sair);
    });
    Desiste();
  });
  // The form is a local of this test, and the global must not keep pointing to it after the test
  // ends.
  forms::F_PesquisaGlobal5 = nullptr;
  // The order being edited is left out of the expected count, since it cannot be its own source.
  EXPECT_EQ(linhas, Lido("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA WHERE CODIGO_EMPRESA = 4 AND ID_ORDEM_VENDA <> 4101")
                        .AsInteger());
}

TEST_F(CopiaItensTest, ASourceOfAnotherCompanyOrTheDestinationItselfShowsNothing) {
  Empresa(4);
  Altera(4101, [&] {
    CopiaItens([&] {
      // 4101 is the order open in the editor. Each number must leave both the description and the
      // list empty, and without any message, as checked at the end.
      for (const char* ordem : {"852", "4101", "999999"}) {
        Origem(ordem);
        EXPECT_EQ(copia().txtOrdemVenda->text(), "") << ordem;
        EXPECT_TRUE(copia().qryOrdemVendas.IsEmpty()) << ordem;
      }
      Clica(copia().B_Sair);
    });
    Desiste();
  });
  EXPECT_EQ(script.Texts(), QStringList()) << script.Texts().join(" | ").toStdString();
}

TEST_F(CopiaItensTest, TheTickedItemsAreCopiedAndTheDialogEmptied) {
  Empresa(4);
  Altera(4101, [&] {
    CopiaItens([&] {
      Origem("4131");
      // Nothing is ticked yet, so the copy must stop at the warning and the destination must keep
      // its 3 items.
      Clica(copia().B_Novo);
      EXPECT_EQ(script.Texts(),
                QStringList{"ATENÇÃO: É necessário selecionar ao menos um item para copiar. Por favor verifique."});
      EXPECT_EQ(Itens(4101), 3);
      // Space toggles the tick of the clicked cell. Leaving out row 1 proves that only ticked
      // items are copied, not the whole source.
      for (int linha : {0, 2}) {
        ClickCell(TableOf(copia().DbtvProducao), linha, "Copiar");
        ui::test::PressKey(Qt::Key_Space);
      }
      EXPECT_EQ(Marcas(), "101");
      Clica(copia().B_Novo);
      // The warning from the first attempt is still in the script's texts, so only the last one is
      // compared.
      EXPECT_EQ(script.Texts().last(), kSucesso);
      EXPECT_EQ(copia().edtOrdemVenda->text(), "0");
      EXPECT_EQ(copia().txtOrdemVenda->text(), "");
      EXPECT_TRUE(copia().qryOrdemVendas.IsEmpty());
      EXPECT_TRUE(copia().isVisible()) << "ready for another copy";
      Clica(copia().B_Sair);
    });
    // The 3 items it had plus the 2 copied, seen in the editor without reopening the order.
    EXPECT_EQ(editor().Q_Produto.RecordCount(), 5) << "the items are read again";
    Desiste();
  });
  EXPECT_EQ(Itens(4101), 5);
  // The source keeps its 3 items: they are copied, not moved.
  EXPECT_EQ(Itens(4131), 3);
}

TEST_F(CopiaItensTest, APackageErrorIsShownAndTheTicksStay) {
  Empresa(4);
  Altera(4101, [&] {
    CopiaItens([&] {
      Origem("4131");
      Clica(copia().b_SelecionarTodosEtqOV);
      // The destination goes with its items and its production distribution
      // (the server keeps an order that has any).
      Executa("DELETE FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 4101");
      Executa("DELETE FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ORDEM_VENDA = 4101");
      Executa("DELETE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4101");
      // The destination vanished after the dialog was opened and the items ticked, so the failure
      // can only come up during the copy itself.
      Clica(copia().B_Novo);
      // Fatal, because the checks below index the first message.
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_TRUE(script.Shown()[0].text.startsWith(
          "ATENÇÃO: Não foi possível copiar os produtos! Ocorreu o seguinte erro: "))
          << script.Shown()[0].text.toStdString();
      EXPECT_TRUE(script.Shown()[0].text.contains("Ordem de venda de destino não encontrada."));
      EXPECT_EQ(script.Shown()[0].type, ui::mtError);
      // Source and ticks are kept after the error, unlike after a successful copy, which empties
      // the dialog.
      EXPECT_EQ(Marcas(), "111");
      EXPECT_EQ(copia().edtOrdemVenda->text(), "4131");
      Clica(copia().B_Sair);
    });
    Desiste();
  });
}

TEST_F(CopiaItensTest, ANewDestinationIsSavedByItsRulesBeforeItsItemsAreCopied) {
  Empresa(4);
  std::int64_t ordem = 0;
  Novo([&] {
    // The new record already has its number before it is saved. It is kept here to look the order
    // up once the editor is closed.
    ordem = Campo("ID_ORDEM_VENDA").AsInteger();
    ui::test::TypeText(editor().edtDescricao, "CORTES COPIADOS DO MODELO");
    for (QRadioButton* tipo : editor().rdgTipo->findChildren<QRadioButton*>())
      if (tipo->text() == "Exportação Indireta (Estoque)") QTest::mouseClick(tipo, Qt::LeftButton);
    ASSERT_FALSE(editor().TabLinhaProducao->TabVisible());
    editor().DBEdit6->setFocus();
    ui::test::TypeText(editor().DBEdit6, "999");
    CopiaItens([&] {
      Origem("4131");
      Clica(copia().b_SelecionarTodosEtqOV);
      Clica(copia().B_Novo);
      // The success sentence alone: saving the new order on the way adds no message of its own.
      EXPECT_EQ(script.Texts(), QStringList{kSucesso}) << script.Texts().join(" | ").toStdString();
      Clica(copia().B_Sair);
    });
    // Edit instead of Insert shows that the copy has already saved the new order.
    EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit);
    Desiste();
  });
  // The editor was left without saving, so this row exists only because the copy stored it. The
  // expected text is the typed description, a space and country 2.
  EXPECT_EQ(Lido("SELECT DESCRICAO || ' ' || PAIS_DESTINO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " +
                 std::to_string(ordem))
                .AsText(),
            "CORTES COPIADOS DO MODELO 2");
  EXPECT_EQ(Itens(ordem), 3);
}

// The buyer becomes required while the dialog is open: the copy's save of
// the new order meets the rule.
TEST_F(CopiaItensTest, ANewDestinationTheRulesRefuseGetsNothing) {
  Empresa(4);
  std::int64_t ordem = 0;
  Novo([&] {
    ordem = Campo("ID_ORDEM_VENDA").AsInteger();
    ui::test::TypeText(editor().edtDescricao, "SEM COMPRADOR");
    for (QRadioButton* tipo : editor().rdgTipo->findChildren<QRadioButton*>())
      if (tipo->text() == "Exportação Indireta (Estoque)") QTest::mouseClick(tipo, Qt::LeftButton);
    editor().DBEdit6->setFocus();
    ui::test::TypeText(editor().DBEdit6, "999");
    CopiaItens([&] {
      Origem("4131");
      Clica(copia().b_SelecionarTodosEtqOV);
      // Changed only after the items are ticked, so the refusal comes from the save that the copy
      // starts.
      Executa("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET OBRIGA_COMPRADOR_ORDEM_VENDA = 1 WHERE CODIGO_EMPRESA = 4");
      Clica(copia().B_Novo);
      EXPECT_EQ(script.Texts(), QStringList{"É necessário informar o campo Comprador!"})
          << script.Texts().join(" | ").toStdString();
      EXPECT_EQ(Marcas(), "111");
      // The refused copy must leave no row under this key either.
      EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 0);
      Clica(copia().B_Sair);
    });
    Desiste();
  });
  // A null result means no row was found: the number was given to the new record, but the order
  // never reached the table.
  EXPECT_TRUE(Lido("SELECT 1 FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(ordem)).IsNull());
  EXPECT_EQ(Itens(ordem), 0);
}

}  // namespace
}  // namespace duvka::exportorder::test
