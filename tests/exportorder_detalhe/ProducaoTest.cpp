// The production companies and labels of Porto Novo's order 3201 and the
// transfer of its boxes to another order.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>

#include "EditorGrid.h"
#include "ProducaoFixture.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Positions of the buttons in rgCriterioItems, as Transfere clicks them; the dialog's Criterio()
// answers with the same numbers.
constexpr int kQuantidade = 0;
constexpr int kPeso = 1;
constexpr int kSelecionadas = 2;

// The steps build on each other: company 2's release is kept, withdrawn and written again, then
// company 4's is changed behind the editor's back. Row 0 of the grid is company 2 and row 1 is
// company 4 throughout.
TEST_F(ProducaoTest, CompaniesAreReleasedAndWithdrawnAtOnceAndADistributionGoesOnlyOnYes) {
  // Read uses a session of its own, so the count shows what the editor has committed, not what its
  // grid displays.
  const auto releases = [this](int empresa) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 3201 AND "
                "CODIGO_EMPRESA = " + std::to_string(empresa))
        .AsInteger();
  };
  NaProducao([&] {
    EXPECT_TRUE(editor->cxGrdProducao->isVisible()) << "Porto Novo distributes its production";
    ui::ViewTable* table = TableOf(editor->DbtvProducao);
    ASSERT_EQ(table->model()->rowCount(), 2) << "the head office's line is stopped";
    EXPECT_EQ(CellText(table, 0, "Empresa"), "2");
    EXPECT_EQ(CellText(table, 1, "Empresa"), "4");
    ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-Producao");

    // Serra Azul has production distributed: "No" keeps the release and the distribution.
    {
      ui::DialogScript script({ui::mrNo});
      ClickCell(table, 0, "Liberado");
      // Space toggles the cell that ClickCell has focused, which is what raises the question.
      ui::test::PressKey(Qt::Key_Space);
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(script.Shown()[0].caption, ".:: Confirmação ::.");
      EXPECT_EQ(script.Texts()[0],
                "Existe Distribuição feita para a Empresa \"FRIGORIFICO EXEMPLO LTDA - FILIAL SERRA AZUL\"!\r"
                "Deseja desmarcá-la e excluir os itens distribuídos relativos a esta Empresa?");
    }
    EXPECT_EQ(releases(2), 1);
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ORDEM_VENDA = 3201").AsInteger(), 1);
    // The refused change must also be undone in the dataset, or the row would show a withdrawal
    // that never reached the database.
    EXPECT_EQ(editor->Q_OrdemLinhaOP.FieldByName("LIBERADO").AsInteger(), 1);

    // "Yes": the distribution goes first, then the release.
    {
      ui::DialogScript script({ui::mrYes});
      ClickCell(TableOf(editor->DbtvProducao), 0, "Liberado");
      ui::test::PressKey(Qt::Key_Space);
      EXPECT_EQ(script.Shown().size(), 1u);
    }
    EXPECT_EQ(releases(2), 0);
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ORDEM_VENDA = 3201").AsInteger(), 0);

    // Ticking again writes a new release at once; a second session's
    // release of the same company is never doubled.
    ClickCell(TableOf(editor->DbtvProducao), 0, "Liberado");
    ui::test::PressKey(Qt::Key_Space);
    EXPECT_EQ(releases(2), 1);
    EXPECT_GE(Read("SELECT ID_ORDEM_VENDA_LINHA_PRODUCAO FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE "
                   "ID_ORDEM_VENDA = 3201 AND CODIGO_EMPRESA = 2")
                  .AsInteger(),
              1000);
    // Makes the editor's rows stale on purpose: company 4's release is deleted and the rows
    // reloaded, so row 1 shows unticked, and then release 3299 is inserted without a reload. The
    // next tick therefore meets a release the editor has not seen.
    Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 3201 AND CODIGO_EMPRESA = 4");
    editor->AbreLinhasProducao();
    Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO (ID_ORDEM_VENDA_LINHA_PRODUCAO, ID_ORDEM_VENDA, "
            "CODIGO_EMPRESA) VALUES (3299, 3201, 4)");
    ClickCell(TableOf(editor->DbtvProducao), 1, "Liberado");
    ui::test::PressKey(Qt::Key_Space);
    // Still one row: the tick found 3299 and did not add a second release beside it.
    EXPECT_EQ(releases(4), 1);
    ClickCell(TableOf(editor->DbtvProducao), 1, "Liberado");
    ui::test::PressKey(Qt::Key_Space);
    // Unticking deletes 3299 although this editor did not insert it, so the row must have taken
    // over the release found when it was ticked.
    EXPECT_EQ(releases(4), 0) << "the row stands for the release made meanwhile";
  });
}

// The question is a real box: the focus it takes from the grid is no
// leaving of the grid, so nothing is posted before the answer.
TEST_F(ProducaoTest, AWithdrawalAnsweredNoInARealBoxKeepsTheReleaseAndTheTick) {
  NaProducao([&] {
    // With no handler set, an error appears as a box of its own and would be counted among the
    // texts below.
    ui::Application::Instance().SetOnException({});
    {
      duvka::test::AnsweringUser naoLibera(duvka::test::AnsweringUser::Way::Button, "Não");
      ClickCell(TableOf(editor->DbtvProducao), 0, "Liberado");
      ui::test::PressKey(Qt::Key_Space);
      duvka::test::AnsweringUser::Settle();
      // Exactly one box: had losing the focus posted the row, a further question or an error could
      // have joined the first.
      ASSERT_EQ(naoLibera.Texts().size(), 1) << naoLibera.Texts().join(" | ").toStdString();
      EXPECT_THAT(naoLibera.Texts()[0].toStdString(), StartsWith("Existe Distribuição feita para a Empresa"));
    }
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 3201 AND "
                   "CODIGO_EMPRESA = 2")
                  .AsInteger(),
              1);
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ORDEM_VENDA = 3201").AsInteger(), 1);
    EXPECT_EQ(editor->Q_OrdemLinhaOP.FieldByName("LIBERADO").AsInteger(), 1);
    ui::ViewTable* table = TableOf(editor->DbtvProducao);
    // The field and the drawn check box are tested separately, because the grid could go on
    // showing the tick the user took away.
    EXPECT_EQ(table->model()->index(0, ColumnOf(table, "Liberado")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  });
}

// Compares the complete label list first, then works the three tick buttons on it. Each button
// acts on the production line of the current label, so the expected sets follow from the line
// names in the table below.
TEST_F(ProducaoTest, TheLabelsAreTheOrdersBoxesOfTheFourPartsNotShippedCancelledOrInAnOrderItemLot) {
  NaProducao([&] {
    // Keyed by box id, so the order of the rows does not matter, while a missing or extra box
    // makes the maps differ.
    std::map<std::int64_t, std::tuple<std::string, std::int64_t, std::string>> labels;
    dataset::Query& etq = editor->Q_EtqOv;
    for (etq.First(); !etq.Eof(); etq.Next())
      labels[etq.FieldByName("ID_LOTE_ENTRADA").AsInteger()] = {etq.FieldByName("LINHA_PRODUCAO").AsString(),
                                                                 etq.FieldByName("CODIGO_EMPRESA").AsInteger(),
                                                                 etq.FieldByName("TIPO").AsString()};
    const std::string portoNovo = "42 - DESOSSA PORTO NOVO";
    const std::string serraAzul = "41 - DESOSSA SERRA AZUL";
    const std::map<std::int64_t, std::tuple<std::string, std::int64_t, std::string>> expected = {
        {320101, {portoNovo, 4, "OP"}}, {320102, {portoNovo, 4, "OP"}},
        {320103, {serraAzul, 2, "OP"}}, {320104, {portoNovo, 4, "OP"}},
        {320105, {portoNovo, 4, "OP"}}, {320106, {portoNovo, 4, "ITEM"}},
        {320107, {serraAzul, 2, "OP"}}, {320108, {"0 - SEM LINHA PRODUCAO", 4, "OP"}},
        {320112, {portoNovo, 4, "OP"}}, {320113, {portoNovo, 4, "OP"}},
        {320114, {portoNovo, 4, "OP"}}, {320116, {serraAzul, 2, "OP"}}};
    EXPECT_EQ(labels, expected);
    const std::vector<ui::GridGroup> groups = editor->DbtvEtiquetas->Groups();
    // front() on an empty vector is undefined, so the test stops here if the grid has no groups.
    ASSERT_FALSE(groups.empty());
    EXPECT_THAT(groups.front().Text.toStdString(), HasSubstr("0 - SEM LINHA PRODUCAO"));
    EXPECT_THAT(groups.front().Text.toStdString(), HasSubstr("Etiquetas -> 1"));
    editor->DbtvEtiquetas->FullExpand();
    EXPECT_EQ(editor->DbtvEtiquetas->FooterSummaryText(1), QString("240,000"));

    // The buttons tick one production line, and the focused label stays.
    MarcaLinha(320103, editor->b_SelecionarTodosEtqOV);
    // Has to be read before ticked() is called, because that walks the dataset to its end and
    // moves the current label.
    EXPECT_EQ(etq.FieldByName("ID_LOTE_ENTRADA").AsInteger(), 320103);
    // Leaves the dataset at its end; the later steps are not disturbed, since MarcaLinha locates
    // its own box first.
    const auto ticked = [&] {
      std::set<std::int64_t> set;
      for (etq.First(); !etq.Eof(); etq.Next())
        if (etq.FieldByName("SELECIONADO").AsInteger() == 1) set.insert(etq.FieldByName("ID_LOTE_ENTRADA").AsInteger());
      return set;
    };
    EXPECT_EQ(ticked(), (std::set<std::int64_t>{320103, 320107, 320116}));
    editor->DbtvEtiquetas->FullExpand();
    EXPECT_NE(TableOf(editor->DbtvEtiquetas), nullptr);
    ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-Etiquetas");
    MarcaLinha(320107, editor->b_DesmarcarTodosEtqOv);
    MarcaLinha(320108, editor->b_SelecionarTodosEtqOV);
    EXPECT_EQ(ticked(), (std::set<std::int64_t>{320108}));
    MarcaLinha(320103, editor->b_InverterSelecaoEtqOV);
    EXPECT_EQ(ticked(), (std::set<std::int64_t>{320103, 320107, 320108, 320116}));
    MarcaLinha(320103, editor->b_InverterSelecaoEtqOV);
    EXPECT_EQ(ticked(), (std::set<std::int64_t>{320108})) << "inverting twice gives the ticks back";
  });
}

TEST_F(ProducaoTest, TransfersAreRefusedWithTheirReasonsAndMoveNothing) {
  // One refused transfer: what is typed into the dialog, and inicio, the beginning of the message
  // expected. An empty quantidade or peso means Transfere does not touch that edit.
  struct Caso {
    const char* destino;
    const char* produto;
    int criterio;
    const char* quantidade;
    const char* peso;
    const char* inicio;
  };
  // Each row is refused for one reason. An empty destination gets the same answer as the unknown
  // order 9999, and an empty product the same as the unknown 7777. The 3203 row names no product
  // because the ticked labels criterion does not ask for one. The 3204 text stops at "R$"; its
  // amounts are tested after the loop.
  const Caso casos[] = {
      {"3201", "1002", kSelecionadas, "", "",
       "A Ordem de Venda destino não deve ser a mesma de origem.\rInforme uma Ordem de Venda válida!"},
      {"9999", "1002", kSelecionadas, "", "", "A Ordem de Venda destino não existe.\rInforme uma Ordem de Venda válida!"},
      {"", "1002", kSelecionadas, "", "", "A Ordem de Venda destino não existe.\rInforme uma Ordem de Venda válida!"},
      {"3202", "", kQuantidade, "2", "", "Informe um produto válido!"},
      {"3202", "7777", kPeso, "", "5", "Informe um produto válido!"},
      {"3202", "1002", kQuantidade, "0", "", "Informe uma quantidade válida!\r\rQuantidade Informada = 0"},
      {"3202", "1002", kPeso, "", "0", "Informe um peso válido!\r\rPeso Informado = 0"},
      {"3203", "", kSelecionadas, "", "",
       "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e a mesma não possui uma ordem de "
       "pagamento de adiantamento vinculada!"},
      {"3204", "1002", kQuantidade, "1", "",
       "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor referente ao Adiantamento "
       "pago não corresponde aos 30% conforme condição de pagamento! Valor Adiantamento Calculado R$"},
  };
  NaProducao([&] {
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      EXPECT_EQ(dialogo.Criterio(), kSelecionadas);
      ui::test::SaveScreenshot(dialogo, "exportorder", "F_OrdemVendaExportacaoTransferenciaEtq");
      // The cases run in the same dialog one after the other, which works because a refusal leaves
      // it open for another try.
      for (const Caso& caso : casos) {
        // A new script for each case, so that the count below covers the messages of this case
        // alone.
        ui::DialogScript script;
        Transfere(dialogo, caso.destino, caso.produto, caso.criterio, caso.quantidade, caso.peso);
        // Guards the reading of the first text: with no message shown there would be nothing at
        // index 0.
        ASSERT_EQ(script.Shown().size(), 1u) << caso.inicio;
        EXPECT_EQ(script.Shown()[0].caption, ".:: Advertência ::.");
        EXPECT_THAT(script.Texts()[0].toStdString(), StartsWith(caso.inicio));
        EXPECT_TRUE(dialogo.isVisible());
      }
      ui::DialogScript script;
      Transfere(dialogo, "3204", "1002", kQuantidade, "1");
      // The calculated advance is 2.520,00, which as 30% stands for a total of 8.400,00; the
      // 1.000,00 paid falls short of it, so the transfer is refused.
      EXPECT_THAT(script.Texts()[0].toStdString(), HasSubstr("2.520,00 Valor Adiantamento Pago R$"));
      EXPECT_THAT(script.Texts()[0].toStdString(), HasSubstr("1.000,00"));
    });
    // Counted after the dialog has closed, for the three destinations that exist and differ from
    // the origin.
    EXPECT_EQ(CaixasDaOrdem(3202), 0);
    EXPECT_EQ(CaixasDaOrdem(3203), 0);
    EXPECT_EQ(CaixasDaOrdem(3204), 0);
  });
}

// Two transfers to 3202 in a row, the second working on what the first left behind. 3202 releases
// company 4 alone, so company 2's boxes are turned away both times.
TEST_F(ProducaoTest, ByCountAndByWeightTheBoxesOfCompaniesTheDestinationDoesNotReleaseAreRejected) {
  NaProducao([&] {
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      ui::DialogScript script;
      // Asks for three and gets three: the rejected labels, company 2's 320103, 320107 and 320116,
      // do not use up the count asked for.
      Transfere(dialogo, "3202", "1002", kQuantidade, "3");
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(script.Shown()[0].caption, ".:: Informação ::.");
      EXPECT_EQ(script.Texts()[0],
                "Processo finalizado!\r\rPor não existir a \"Empresa de Produção\" da etiqueta flegada com permissão de "
                "produção\rna Ordem de Venda Destino, 3 etiquetas foram rejeitadas.\r\r\r\rForam transferidas 3 "
                "etiquetas do produto 1002-PICANHA BOVINA CONGELADA\rpara a Ordem de Venda "
                "3202-PICANHA PARA SAMPLEFORD - ANTECIPADO.");
      EXPECT_NE(dialogo.GetModalResult(), ui::mrNone) << "the dialog closes";
    });
    EXPECT_EQ(CaixasDaOrdem(3202), 3);
    // The box without a production line goes too, since it counts as company 4's, which the
    // destination releases.
    EXPECT_EQ(Read("SELECT ID_ORDEM_VENDA FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 320108").AsInteger(), 3202);
    // Joins through the production line to prove that none of company 2's boxes slipped in among
    // the three moved.
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_PCP.LOTE_ENTRADA L, DUVKA_PCP.LINHA_PRODUCAO LP WHERE "
                   "LP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO AND LP.CODIGO_EMPRESA = 2 AND L.ID_ORDEM_VENDA = 3202")
                  .AsInteger(),
              0);
    // Twelve labels less the three moved. A list that was not reloaded would still hold twelve.
    EXPECT_EQ(editor->Q_EtqOv.RecordCount(), 9) << "the labels are read again";
    // A filter left behind by the transfer would hide labels from the user and from the next
    // transfer.
    EXPECT_FALSE(editor->Q_EtqOv.Filtered());

    const auto pesoNoDestino = [this] {
      return Read("SELECT SUM(PESO_LIQUIDO) FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_ORDEM_VENDA = 3202").AsFloat();
    };
    // Taken before the second transfer, so that the difference afterwards is the weight this
    // transfer moved, without the three boxes of the first.
    const double antes = pesoNoDestino();
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      ui::DialogScript script;
      Transfere(dialogo, "3202", "1002", kPeso, "", "30");
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_THAT(script.Texts()[0].toStdString(), HasSubstr("na Ordem de Venda Destino, 61 Kg´s foram rejeitados."));
      // Here pesoNoDestino() runs after the move, so the weight announced is checked against the
      // boxes now stored in 3202 and not against the 30 asked for, which whole boxes need not
      // match.
      EXPECT_THAT(script.Texts()[0].toStdString(),
                  HasSubstr("Foram transferidos " + QString::number(pesoNoDestino() - antes).toStdString() +
                            " Kg´s do produto 1002-PICANHA BOVINA CONGELADA\r"));
    });
    // Three boxes from the first transfer and two from this one: the first of them alone stays
    // under 30 Kg and the second reaches it.
    EXPECT_EQ(CaixasDaOrdem(3202), 5) << "the box that reaches the weight asked for is the last";
    EXPECT_LE(CaixasDaOrdem(3202), 6) << "the weight asked for stops the move at the box that reaches it";
  });
}

// A refused attempt followed by a good one in the same editor, which shows both that nothing was
// moved and that the labels can be used afterwards.
TEST_F(ProducaoTest, TickedBoxesOfAProductForeignToTheDestinationRollEverythingBack) {
  NaProducao([&] {
    MarcaLinha(320101, editor->b_SelecionarTodosEtqOV);
    std::string erro;
    // Catches the error text instead of showing it. The handler holds a reference to the local
    // erro, so it must be replaced before erro goes out of scope.
    ui::Application::Instance().SetOnException([&](const std::exception& e) { erro = e.what(); });
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      ui::DialogScript script;
      Transfere(dialogo, "3202", "", kSelecionadas);
      // The failure travels as an exception to the handler above, so neither a warning nor a
      // summary box appears in the dialog.
      EXPECT_TRUE(script.Shown().empty());
      EXPECT_NE(dialogo.GetModalResult(), ui::mrNone) << "the dialog closes";
    });
    EXPECT_EQ(erro,
              "Operação não Permitida! O Produto da Etiqueta selecionada não pertence à Ordem de Venda Destino!\r\r"
              "Operação não concluída!");
    // One foreign product is enough to undo the entire move; no box of the ticked line stays in
    // the destination.
    EXPECT_EQ(CaixasDaOrdem(3202), 0);
    // From here on an error is unexpected and fails the test; this also drops the reference to
    // erro.
    ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });

    MarcaLinha(320108, editor->b_SelecionarTodosEtqOV);
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      ui::DialogScript script;
      Transfere(dialogo, "3202", "", kSelecionadas);
      // Compares the full list, so there is one message and no paragraph about rejected labels. No
      // product is named in it, as none was typed, which leaves the blank before the line break.
      EXPECT_EQ(script.Texts(), QStringList{"Processo finalizado!\r\rForam transferidas 1 etiquetas \rpara a Ordem "
                                            "de Venda 3202-PICANHA PARA SAMPLEFORD - ANTECIPADO."});
    });
    EXPECT_EQ(Read("SELECT ID_ORDEM_VENDA FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 320108").AsInteger(), 3202);
    // The moved box has left the origin's label list as well as changed its order in the database.
    EXPECT_FALSE(editor->Q_EtqOv.Locate("ID_LOTE_ENTRADA", {Variant::Integer(320108)}));
  });
}

// The same transfer is run twice, first while another session blocks it and then with the lock
// gone, so the second run proves that the first left the session and the labels in working order.
TEST_F(ProducaoTest, ATransferRefusedForAnotherSessionsLockIsReportedNotAnnouncedAndLeavesTheLabelsUsable) {
  NaProducao([&] {
    // Another session of this process holds the database's write lock: the
    // server refuses this session's write at once.
    std::unique_ptr<sql::Connection> outro = server.HostSession(1);
    outro->StartTransaction();
    // Sets the description to itself: no data changes, but the open transaction now holds the
    // write lock. The row is 3204's, not the destination's, as the lock covers the database and
    // not one order.
    outro->Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = DESCRICAO WHERE ID_ORDEM_VENDA = 3204");
    ui::Application::Instance().SetOnException({});  // errors are shown as the host shows them
    {
      // Lives in a block of its own, so that its boxes are not mixed with those of the second
      // attempt.
      duvka::test::AnsweringUser caixas;
      NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
        Transfere(dialogo, "3202", "1002", kQuantidade, "3");
        EXPECT_NE(dialogo.GetModalResult(), ui::mrNone) << "the dialog closes";
      });
      // One box, the error: a success summary shown as well would make two.
      ASSERT_EQ(caixas.Texts().size(), 1) << caixas.Texts().join(" | ").toStdString();
      EXPECT_THAT(caixas.Texts()[0].toStdString(), StartsWith("ORA-00060"));
      // The transfer adds its own closing line to the server's text, so the user learns that the
      // operation did not go through.
      EXPECT_THAT(caixas.Texts()[0].toStdString(), EndsWith("\r\rOperação não concluída!"));
    }
    // Tested before the other session lets go: the failed transfer must have ended its own
    // transaction, not left it pending.
    EXPECT_FALSE(session->InTransaction());
    // Frees the write lock; without this the second transfer would be refused like the first.
    outro->Rollback();
    EXPECT_EQ(CaixasDaOrdem(3202), 0);
    dataset::Query& etiquetas = editor->Q_EtqOv;
    EXPECT_TRUE(etiquetas.Active());
    EXPECT_FALSE(etiquetas.Filtered());
    // With its controls still disabled, the dataset would no longer update the grid, and the
    // labels would look frozen.
    EXPECT_FALSE(etiquetas.ControlsDisabled());
    EXPECT_EQ(etiquetas.RecordCount(), 12) << "the labels are read again, every one";

    // With the lock free the same transfer goes, and is announced once on disk.
    std::int64_t vistasPorOutro = -1;
    // The callback runs while the box is on screen and counts on a session of its own, which sees
    // committed rows only. The variable starts at -1, so a callback that never ran cannot be taken
    // for a count of 0.
    duvka::test::AnsweringUser caixas([&] { vistasPorOutro = CaixasDaOrdem(3202); });
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      Transfere(dialogo, "3202", "1002", kQuantidade, "3");
    });
    ASSERT_EQ(caixas.Texts().size(), 1);
    EXPECT_THAT(caixas.Texts()[0].toStdString(), StartsWith("Processo finalizado!"));
    EXPECT_EQ(vistasPorOutro, 3) << "the boxes are committed while the summary is read";
    EXPECT_EQ(CaixasDaOrdem(3202), 3);
    EXPECT_FALSE(etiquetas.ControlsDisabled());
    // Twelve less the three moved, so the failed attempt took no label away and the second took
    // its three once.
    EXPECT_EQ(etiquetas.RecordCount(), 9);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
