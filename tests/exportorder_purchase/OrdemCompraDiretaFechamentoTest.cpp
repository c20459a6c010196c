/*
 * Drives the closing and reopening of a direct purchase order through the editor's one button, and
 * looks at the outcome in the editor's controls, in the open dataset and in the stored rows. A
 * test prepares the database, opens an order with Edita and presses the button through Clica,
 * which hands back the messages shown. Campo reads the dataset the form works on while Ordem and
 * Item query the tables, so what is displayed can be told apart from what was saved. The
 * parameterised suites take the same steps down both outcomes of a closing: approval with sending,
 * or release to the workflow.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PurchaseFixture.h"
#include "platform/dataset/EventDispatch.h"
#include "data/U_DUVKA.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using sql::Value;

// Order 901 of Frigorifico Exemplo (total 2,500.00): items 501 (EMB-001,
// family 10 group 101) and 502 (EMB-002, family 10 group 102); the
// operator closes it.
class FechamentoTest : public PurchaseFixture {
 protected:
  // Reads the current row of the form's dataset, so the value may include edits that are not saved
  // yet.
  dataset::Field& Campo(const char* name) { return Ordens().FieldByName(name); }
  // The column text is spliced into the SELECT, so an expression works as well as a name:
  // Ordem("LENGTH(OBSERVACAO)") gives the length of the stored text.
  Value Ordem(const char* column) {
    return Observer().QueryValue(std::string("SELECT ") + column +
                                 " FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = 901");
  }
  Value Item(int id, const char* column) {
    // The id is bound, but the column has to be part of the SQL text because a bind variable
    // cannot stand for an identifier.
    return Observer().QueryValue(std::string("SELECT ") + column + " FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = :1",
                                 {{"1", Value::Integer(id)}});
  }
  // Clicks the close/reopen button answering its question with `answer`.
  QStringList Clica(ui::ModalResult answer) {
    // The answer is set up before the click because the question comes up while Click() is
    // running.
    script_.Answer(answer);
    return Mensagens([&] { Detalhe().B_FecharReabrir->Click(); });
  }
  void Executa(const std::vector<std::string>& statements) {
    for (const std::string& statement : statements) Observer().Execute(statement);
  }
};

struct CasoAlcada {
  // Serves as the suffix of the generated test name, so it must be unique in the suite and hold
  // just letters, digits or underscores.
  const char* nome;
  // Run in this order before the order is opened. An empty list leaves the demo's own limits in
  // force.
  std::vector<std::string> preparo;
  // True when closing approves and sends the order, false when it is released to the workflow
  // instead.
  bool aprova;
};

// The demo's own limits of company 1 are replaced by the case's.
const std::vector<std::string> kSemLimites = {
    "DELETE FROM DUVKA_MAT.ALCADA WHERE CODIGO_EMPRESA = 1",
    "DELETE FROM DUVKA_MAT.ALCADA_ESPECIAL WHERE CODIGO_EMPRESA = 1",
};

// Puts the two deletes ahead of the case's own statements; the other way round they would wipe out
// the limits the case has just inserted for company 1.
std::vector<std::string> Com(std::vector<std::string> extra) {
  std::vector<std::string> all = kSemLimites;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// Refers to limit 10, so a case that uses it also inserts ALCADA 10, and does so first.
const char* const kLimiteOperador = "INSERT INTO DUVKA_MAT.USUARIO_ALCADA (SEQUENCIAL_ALCADA, CODIGO_USUARIO) VALUES (10, 'OPERADOR')";
// A special limit for the second item's family and group only.
const char* const kEspecialSegundoItem =
    "INSERT INTO DUVKA_MAT.ALCADA_ESPECIAL (SEQUENCIAL_ALCADA_ESPECIAL, CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
    "VALOR_LIMITE) VALUES (10, 1, 10, 102, 2500)";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoAlcada. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CasoAlcada& caso, std::ostream* out) { *out << caso.nome; }

// FechamentoTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface and not from TestWithParam, which would bring a second one.
class VerificaAlcadaTest : public FechamentoTest, public ::testing::WithParamInterface<CasoAlcada> {};

TEST_P(VerificaAlcadaTest, ClosingApprovesWithinTheLimitElseReleasesToTheWorkflow) {
  // The limits and the zero quantity are in place before Edita, so the editor opens the order with
  // them.
  Executa(GetParam().preparo);
  // An item of quantity 0 is left out of the approval.
  Observer().Execute("UPDATE DUVKA_MAT.ITEM_COMPRA SET QUANTIDADE = 0 WHERE ID_ITEM_COMPRA = 502");
  Edita(901);
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
  // Comparing the whole list also proves that no further message followed the question.
  EXPECT_EQ(Clica(ui::mrYes), QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
  // The streamed part is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Reabrir");
  // A closed order is locked in both outcomes: the supplier turns read-only and B_Adiciona is
  // disabled, yet B_Altera stays enabled.
  EXPECT_FALSE(Detalhe().permiteAlteracao);
  EXPECT_TRUE(Detalhe().edtFornecedor->ReadOnly());
  EXPECT_TRUE(Detalhe().B_Altera->isEnabled());
  EXPECT_FALSE(Detalhe().B_Adiciona->isEnabled());
  // The dataset is back in Edit after the save, so the same editor can go on to reopen the order.
  EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit);
  if (GetParam().aprova) {
    EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Aguardando Recebimento");
    // The order marks approval with 'S' but its items with '1'. Item 502, left out for its zero
    // quantity, holds '0' and not NULL.
    EXPECT_EQ(Ordem("APROVADO").AsText(), "S");
    EXPECT_EQ(Ordem("ENVIADA").AsInteger(), 1);
    EXPECT_FALSE(Ordem("DATA_ENVIO").IsNull());
    EXPECT_FALSE(Ordem("DATA_APROVADO").IsNull());
    EXPECT_EQ(Item(501, "APROVADO").AsText(), "1");
    EXPECT_EQ(Item(502, "APROVADO").AsText(), "0");
    EXPECT_EQ(Item(501, "USUARIO").AsText(), "OPERADOR");
  } else {
    EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Liberado Aprovação");
    EXPECT_EQ(Ordem("WORKFLOW").AsInteger(), 1);
    // A release leaves the approval columns NULL, since nobody has decided yet; WORKFLOW = 1 is
    // what marks the order.
    EXPECT_TRUE(Ordem("APROVADO").IsNull());
    EXPECT_EQ(Ordem("ENVIADA").AsInteger(), 0);
    EXPECT_TRUE(Item(501, "APROVADO").IsNull());
  }
  // The list's own view agrees with what the editor shows.
  Lista().B_LocalizaClick();
  VaiPara(901);
  EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(),
            GetParam().aprova ? "Aguardando Recebimento" : "Liberado Aprovação");
}

// The total is 2,500.00 and the limit is inclusive: 2500 approves, 2499.99 does not. A special
// limit on item 502's group outweighs a common limit of 9000, even though that item has quantity
// 0. With special limits 10 and 11 on the two groups the operator needs both, and being listed in
// 10 alone is not enough. An active workflow approver needs no limit. The last case skips Com, so
// it runs against the demo's own limits.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificaAlcadaTest,
    ::testing::Values(
        CasoAlcada{"LimiteIgualAoTotal",
                   Com({"INSERT INTO DUVKA_MAT.ALCADA (SEQUENCIAL_ALCADA, CODIGO_EMPRESA, VALOR_LIMITE) VALUES (10, 1, 2500)",
                        kLimiteOperador}),
                   true},
        CasoAlcada{"LimiteAbaixoDoTotal",
                   Com({"INSERT INTO DUVKA_MAT.ALCADA (SEQUENCIAL_ALCADA, CODIGO_EMPRESA, VALOR_LIMITE) VALUES (10, 1, 2499.99)",
                        kLimiteOperador}),
                   false},
        CasoAlcada{"EspecialDeOutroItemBloqueiaOLimiteComum",
                   Com({"INSERT INTO DUVKA_MAT.ALCADA (SEQUENCIAL_ALCADA, CODIGO_EMPRESA, VALOR_LIMITE) VALUES (10, 1, 9000)",
                        kLimiteOperador, kEspecialSegundoItem}),
                   false},
        CasoAlcada{"UsuarioDaAlcadaEspecial",
                   Com({kEspecialSegundoItem,
                        "INSERT INTO DUVKA_MAT.USUARIO_ALCADA_ESPECIAL (SEQUENCIAL_ALCADA_ESPECIAL, CODIGO_USUARIO) "
                        "VALUES (10, 'OPERADOR')"}),
                   true},
        CasoAlcada{"EspecialDeUmItemNaoBastaQuandoOutroTemOutra",
                   Com({kEspecialSegundoItem,
                        "INSERT INTO DUVKA_MAT.USUARIO_ALCADA_ESPECIAL (SEQUENCIAL_ALCADA_ESPECIAL, CODIGO_USUARIO) "
                        "VALUES (10, 'OPERADOR')",
                        "INSERT INTO DUVKA_MAT.ALCADA_ESPECIAL (SEQUENCIAL_ALCADA_ESPECIAL, CODIGO_EMPRESA, "
                        "CODIGO_FAMILIA, CODIGO_GRUPO, VALOR_LIMITE) VALUES (11, 1, 10, 101, 90000)"}),
                   false},
        CasoAlcada{"AprovadorDoWorkflow",
                   Com({"UPDATE DUVKA_GER.WORKFLOW_ITEM SET ATIVO = 1 WHERE USERNAME = 'OPERADOR'"}), true},
        CasoAlcada{"DemoAprovadorInativoEEspecialDeOutro", {}, false}),
    [](const ::testing::TestParamInfo<CasoAlcada>& info) { return std::string(info.param.nome); });

TEST_F(FechamentoTest, ReopeningTakesBackApprovalAndSending) {
  // Making the operator an active approver sends the first closing down the approval path, so
  // there is an approval and a sending to take back.
  Executa(Com({"UPDATE DUVKA_GER.WORKFLOW_ITEM SET ATIVO = 1 WHERE USERNAME = 'OPERADOR'"}));
  Edita(901);
  Clica(ui::mrYes);
  // Stops here if the first click did not close the order, because the second click would then ask
  // to close it and not to reopen it.
  ASSERT_EQ(Ordem("ENVIADA").AsInteger(), 1);
  EXPECT_EQ(Clica(ui::mrYes), QStringList{"Confirma a Reabertura da Ordem de Compra Direta?"});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Pendente");
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
  EXPECT_TRUE(Detalhe().permiteAlteracao);
  EXPECT_FALSE(Detalhe().edtFornecedor->ReadOnly());
  // Reopening puts the approval columns back to NULL, as they were before the closing, while
  // ENVIADA and WORKFLOW return to 0.
  for (const char* column : {"APROVADO", "DATA_APROVADO", "DATA_ENVIO"}) EXPECT_TRUE(Ordem(column).IsNull()) << column;
  EXPECT_EQ(Ordem("ENVIADA").AsInteger(), 0);
  EXPECT_EQ(Ordem("WORKFLOW").AsInteger(), 0);
  for (const char* column : {"APROVADO", "USUARIO", "DATA_APROVADO"}) EXPECT_TRUE(Item(501, column).IsNull()) << column;
  Lista().B_LocalizaClick();
  VaiPara(901);
  EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Pendente");
}

// The header's save fails after the approval block ran: both are rolled back.
TEST_F(FechamentoTest, AFailingHeaderSaveLeavesNothingApproved) {
  // Needs the approval path: on a mere release APROVADO would be NULL anyway and the rollback
  // would prove nothing.
  Executa(Com({"UPDATE DUVKA_GER.WORKFLOW_ITEM SET ATIVO = 1 WHERE USERNAME = 'OPERADOR'"}));
  Edita(901);
  // Cleared in the open dataset and not yet saved, so the missing category first comes to light
  // when the closing saves the header.
  Campo("ID_CATEGORIA_COMPRA_DIRETA").Clear();
  const QStringList shown = Clica(ui::mrYes);
  // Entry 0 is the confirmation question. value() returns an empty string when there is no entry
  // 1, so a missing message fails the comparison without reading past the end.
  EXPECT_EQ(shown.value(1),
            QString::fromUtf8("ATENÇÃO! É obrigatório informar a Categoria da Compra Direta. Por favor verifique."));
  EXPECT_TRUE(Ordem("APROVADO").IsNull());
  EXPECT_EQ(Ordem("ENVIADA").AsInteger(), 0);
  EXPECT_TRUE(Item(501, "APROVADO").IsNull());
  // The dataset must go back as well as the tables, or the editor would show a closed order that
  // the database does not have.
  EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Pendente");
  EXPECT_EQ(Campo("ENVIADA").AsInteger(), 0);
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
  EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit);
}

// A justification longer than its column holds (4,000 characters) is
// refused with a message before anything is approved or released, whichever
// way the closing would go.
class JustificativaLongaTest : public FechamentoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JustificativaLongaTest, ClosingWithAJustificationLongerThanItsColumnClosesNothing) {
  // True takes the approval path; false keeps the demo's limits, under which the operator's
  // closing is released to the workflow.
  const bool aprovador = GetParam();
  if (aprovador) Executa(Com({"UPDATE DUVKA_GER.WORKFLOW_ITEM SET ATIVO = 1 WHERE USERNAME = 'OPERADOR'"}));
  Edita(901);
  // One character over the limit; the 4,000 further down is the largest length that passes, so the
  // two pin the boundary from both sides.
  Campo("OBSERVACAO").SetAsString(std::string(4001, 'J'));
  const QStringList shown = Clica(ui::mrYes);
  EXPECT_EQ(shown, (QStringList{"Confirma o Fechamento da Ordem de Compra Direta?",
                                QString::fromUtf8("ATENÇÃO! A justificativa pode ter no máximo 4000 caracteres. "
                                                  "Por favor verifique.")}));
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_TRUE(Ordem("APROVADO").IsNull());
  EXPECT_EQ(Ordem("ENVIADA").AsInteger(), 0);
  EXPECT_EQ(Ordem("WORKFLOW").AsInteger(), 0);
  EXPECT_TRUE(Item(501, "APROVADO").IsNull());
  EXPECT_EQ(Campo("SITUACAO_COMPRA").AsString(), "Pendente");
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
  // With 4,000 characters it closes.
  Campo("OBSERVACAO").SetAsString(std::string(4000, 'J'));
  // Same editor, no reopening in between: the refusal must have left the order open for
  // correction.
  Clica(ui::mrYes);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Ordem("LENGTH(OBSERVACAO)").AsInteger(), 4000);
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Reabrir");
}

INSTANTIATE_TEST_SUITE_P(Casos, JustificativaLongaTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Aprovacao" : "Workflow");
                         });

TEST_F(FechamentoTest, ClosingRefusesAnOrderWithoutForecastOrItems) {
  // Order 903 has neither a delivery forecast nor items yet.
  Edita(903);
  // The two checks come one after the other: the missing forecast is reported first, and the
  // missing items show up once a forecast is filled in.
  const QStringList shown = Clica(ui::mrYes);
  // back() on an empty list is undefined, so the test has to stop here if nothing was shown.
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.back(), QString::fromUtf8("ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique"));
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
  // Counted from the order's own issue date, because a forecast earlier than that is refused with
  // another message.
  Campo("PREVISAO_ENTREGA").SetAsDateTime(Campo("DATA_EMISSAO").AsDateTime() + 5);
  EXPECT_EQ(Clica(ui::mrYes).back(),
            QString::fromUtf8(
                "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da Ordem de Compra. Por favor verifique."));
  EXPECT_TRUE(Ordem("APROVADO").IsNull());
}

TEST_F(FechamentoTest, AnsweringNoStillSavesThePendingHeaderEdits) {
  Edita(901);
  Campo("FRETE").SetAsFloat(0);
  Campo("OBSERVACAO").SetAsString("ENTREGAR PELA MANHA");
  // The answer decides about the closing, not about the save: the typed header values are stored
  // and the order stays open.
  EXPECT_EQ(Clica(ui::mrNo), QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
  EXPECT_EQ(Observer()
                .QueryValue("SELECT OBSERVACAO FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = 901")
                .AsText(),
            "ENTREGAR PELA MANHA");
  EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit);
  EXPECT_EQ(Detalhe().B_FecharReabrir->text(), "&Fechar");
}

// The justification still being typed (the focus never left the memo) is
// what the button saves.
TEST_F(FechamentoTest, TheJustificationStillBeingTypedIsSaved) {
  Edita(901);
  Detalhe().show();
  Detalhe().activateWindow();
  // Keyboard focus goes to the active window, so the test waits for activation before it puts the
  // focus in the memo.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Detalhe()));
  data::U_DUVKA::FocaControle(Detalhe().edtJustificativa);
  ASSERT_EQ(Detalhe().focusWidget(), Detalhe().edtJustificativa);
  ui::test::TypeText(Detalhe().edtJustificativa, "COMPRA URGENTE PARA O EMBARQUE");
  // Clica calls Click() directly, with no mouse event to move the focus first, so the text has to
  // be fetched from the memo by the closing code itself.
  EXPECT_EQ(Clica(ui::mrNo), QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
  EXPECT_EQ(Ordem("OBSERVACAO").AsText(), "COMPRA URGENTE PARA O EMBARQUE");
  EXPECT_EQ(Detalhe().edtJustificativa->toPlainText(), "COMPRA URGENTE PARA O EMBARQUE");
  Detalhe().hide();
}

// The cases share one database and run in order: the update of the third stays in place, so the
// plain 902 case has to come before it.
TEST_F(FechamentoTest, TheButtonFollowsTheSituation) {
  struct Case {
    const char* preparo;  // null: the demo's order
    const char* caption;
    bool enabled;
  };
  // 901 pending; 902 sent and awaiting delivery, then approved and not sent.
  const std::pair<int, Case> cases[] = {
      {901, {nullptr, "&Fechar", true}},
      {902, {nullptr, "&Reabrir", true}},
      {902, {"UPDATE DUVKA_MAT.ORDEM_COMPRA SET ENVIADA = 0 WHERE SEQUENCIAL_ORDEM_COMPRA = 902", "&Reabrir", false}},
  };
  for (const auto& [ordem, c] : cases) {
    if (c.preparo) {
      Session().Execute(c.preparo);
      // The list was loaded before the update, so it is searched again to pick up the changed row.
      Lista().B_LocalizaClick();
    }
    Edita(ordem);
    EXPECT_EQ(Detalhe().B_FecharReabrir->isEnabled(), c.enabled) << ordem;
    EXPECT_EQ(Detalhe().B_FecharReabrir->text(), c.caption) << ordem;
    // Changes are allowed exactly when the button offers to close, even where it is disabled. The
    // std::string makes this a comparison of text and not of pointers.
    EXPECT_EQ(Detalhe().permiteAlteracao, std::string(c.caption) == "&Fechar") << ordem;
    // Leaves Edit state so that the next case can open its own order.
    Ordens().Cancel();
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
