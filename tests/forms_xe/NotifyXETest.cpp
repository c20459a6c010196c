/*
 * Drives TF_NotifyXE::notificar through lists of requests and checks what reaches the notification
 * and attachment tables. The code under test works on the Session() connection, while Row(),
 * Queued() and Attachments() read through Observer(), a separate connection, so they see committed
 * rows and not work still pending. Errors reported to the user are caught by script_, which lets a
 * test tell a shown message from a raised exception. The last two tests call static helpers of the
 * form and need no server.
 */
#include "forms/xe/U_NotifyXE.h"

#include <filesystem>
#include <fstream>

#include "SecondConnectionFixture.h"
#include "platform/dataset/Errors.h"

namespace duvka::forms {
namespace {

using sql::Value;

// A null idEntidade ties the attachment to no entity; notificar then stores it whatever entity the
// request has.
std::unique_ptr<TAnexo> Anexo(const std::string& nome, const std::string& caminho, const Variant& idEntidade) {
  auto anexo = std::make_unique<TAnexo>();
  anexo->nomeArquivo = Variant::Text(nome);
  anexo->caminhoArquivo = Variant::Text(caminho);
  anexo->idEntidade = idEntidade;
  return anexo;
}

class NotifyXETest : public test::SecondConnectionFixture {
 protected:
  // Builds a request complete enough to be queued as it stands, without tags or attachments, so a
  // test changes just the part it is about. The key is also what Row() searches by, so requests in
  // one test need different keys.
  std::unique_ptr<TNotificacoes> Pedido(const std::string& chave) {
    auto pedido = std::make_unique<TNotificacoes>();
    pedido->chave = Variant::Text(chave);
    pedido->tabela = Variant::Text("DUVKA_MAT.ORDEM_COMPRA");
    pedido->remetente = Variant::Text("compras@exemplo.com.br");
    pedido->destinatario = Variant::Text("vendas@fornecedor.com.br");
    pedido->assunto = Variant::Text("Ordem de compra");
    pedido->mensagem = Variant::Text("Segue a ordem.");
    pedido->codigoEmpresa = Variant::Integer(2);
    pedido->idProcesso = Variant::Integer(4);
    return pedido;
  }
  // The column name is joined into the SQL text because a bind parameter can stand for a value but
  // not for a column. The failed request test reads a null ID_NOTIFICACAO as "no such row".
  Value Row(const std::string& chave, const std::string& column) {
    return Observer().QueryValue("SELECT " + column + " FROM DUVKA.NOTIFICACAO WHERE CHAVE = :1",
                                 {{"1", Value::Text(chave)}});
  }
  std::int64_t Queued() { return Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO"); }
  std::int64_t Attachments() { return Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO_ANEXO"); }

  TF_NotifyXE notify_{nullptr};
  TObjectList<TNotificacoes> lista_;
};

TEST_F(NotifyXETest, QueuesTheRequestWithItsTagsAndTheAttachmentsOfItsEntity) {
  auto pedido = Pedido("77");
  // The tags are in lower case here and are added in upper case below, so the expected subject
  // also depends on matching that ignores case.
  pedido->assunto = Variant::Text("Ordem <numero_ordem> (<lista_anexo>)");
  pedido->mensagem = Variant::Text("Anexos: <LISTA_ANEXO>. Comprador: <NOME_COMPRADOR>.");
  pedido->Entidade->idEntidade = Variant::Integer(5);
  pedido->Entidade->adicionarTag(Variant::Text("<LISTA_ANEXO>"), Variant::Text("ORDEM_COMPRA.PDF"));
  pedido->Entidade->adicionarTag(Variant::Text("<NUMERO_ORDEM>"), Variant::Text("2025/7"));
  pedido->Entidade->adicionarTag(Variant::Text("<NOME_COMPRADOR>"), Variant::Text("Conceição"));
  // The length 7 has to be given because the content holds a zero byte: built from the literal
  // alone, the string would end after "%PDF".
  const std::string pdf = WriteFile("ORDEM_COMPRA.PDF", std::string("%PDF\0\x01\xff", 7));
  // With the request's entity set to 5, the three attachments cover the cases: no entity (stored),
  // entity 9 (left out) and entity 5 (stored).
  pedido->ListaAnexos.Add("ORDEM_COMPRA.PDF", Anexo("ORDEM_COMPRA.PDF", pdf, Variant()));
  pedido->ListaAnexos.Add("outro.txt", Anexo("outro.txt", WriteFile("outro.txt", "de outro"), Variant::Integer(9)));
  pedido->ListaAnexos.Add("tabela.csv", Anexo("tabela.csv", WriteFile("tabela.csv", "a;b"), Variant::Integer(5)));
  // The list takes ownership, so pedido is null from here on and must be filled in before this
  // call.
  lista_.Add("77", std::move(pedido));

  EXPECT_TRUE(notify_.notificar(lista_));

  EXPECT_TRUE(script_.Shown().empty());
  EXPECT_FALSE(Session().InTransaction());
  // The tag was added with ORDEM_COMPRA.PDF alone, yet the text also names tabela.csv: the list of
  // attachments grows by the entity's own file, joined with "; ".
  EXPECT_EQ(Row("77", "ASSUNTO").AsText(), "Ordem 2025/7 (ORDEM_COMPRA.PDF; tabela.csv)");
  EXPECT_EQ(Row("77", "MENSAGEM").AsText(), "Anexos: ORDEM_COMPRA.PDF; tabela.csv. Comprador: Conceição.");
  EXPECT_EQ(Row("77", "ID_NOTIFICACAO").AsInteger(), 1000);
  EXPECT_EQ(Row("77", "ID_PROCESSO_NOTIFICACAO").AsInteger(), 4);
  EXPECT_EQ(Row("77", "CODIGO_EMPRESA").AsInteger(), 2);
  EXPECT_EQ(Row("77", "TIPO").AsText(), "E");
  EXPECT_EQ(Row("77", "ENVIADO").AsInteger(), 0);
  EXPECT_EQ(Row("77", "USUARIO_CRIACAO").AsText(), "OPERADOR");
  EXPECT_EQ(Row("77", "TABELA").AsText(), "DUVKA_MAT.ORDEM_COMPRA");
  EXPECT_EQ(Row("77", "REMETENTE").AsText(), "compras@exemplo.com.br");
  EXPECT_EQ(Row("77", "DESTINATARIO").AsText(), "vendas@fornecedor.com.br");
  // The creation date is stored as a day without a time, hence the comparison with the truncated
  // server date.
  EXPECT_EQ(Row("77", "DATA_CRIACAO"), Observer().QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL"));

  // Sorting by the attachment's own id gives the two rows a fixed order for the checks below.
  sql::Cursor anexos = Observer().Query(
      "SELECT ID_NOTIFICACAO, NOME_ARQUIVO, ANEXO FROM DUVKA.NOTIFICACAO_ANEXO ORDER BY ID_NOTIFICACAO_ANEXO");
  ASSERT_TRUE(anexos.Next());
  EXPECT_EQ(anexos["ID_NOTIFICACAO"].AsInteger(), 1000);
  EXPECT_EQ(anexos["NOME_ARQUIVO"].AsText(), "ORDEM_COMPRA.PDF");
  // The zero byte and 0xff show that the file is stored as binary, neither cut short nor converted
  // as text.
  EXPECT_EQ(anexos["ANEXO"].AsBlob(), (sql::Bytes{'%', 'P', 'D', 'F', 0, 1, 0xff}));
  ASSERT_TRUE(anexos.Next());
  EXPECT_EQ(anexos["NOME_ARQUIVO"].AsText(), "tabela.csv");
  EXPECT_EQ(anexos["ANEXO"].AsBlob(), (sql::Bytes{'a', ';', 'b'}));
  // A third row would mean that outro.txt, which belongs to entity 9, was stored too.
  EXPECT_FALSE(anexos.Next());
}

// With no tags in the entity, even <LISTA_ANEXO> stays in the subject as typed, although there is
// an attachment to name. The attachment is still stored, here with entity 0.
TEST_F(NotifyXETest, AnEntityWithoutTagsQueuesTheTextsUnchanged) {
  auto pedido = Pedido("8");
  pedido->assunto = Variant::Text("Anexos <LISTA_ANEXO>");
  pedido->ListaAnexos.Add("a.txt", Anexo("a.txt", WriteFile("a.txt", "a"), Variant::Integer(0)));
  lista_.Add("8", std::move(pedido));
  EXPECT_TRUE(notify_.notificar(lista_));
  EXPECT_EQ(Row("8", "ASSUNTO").AsText(), "Anexos <LISTA_ANEXO>");
  EXPECT_EQ(Attachments(), 1);
}

TEST_F(NotifyXETest, AFailedRequestIsReportedAndLeftOutWhileTheNextIsQueued) {
  auto falha = Pedido("1");
  // The good file stands before the missing one, so the later count of 0 attachments shows that
  // nothing of a failed request is kept.
  falha->ListaAnexos.Add("bom.txt", Anexo("bom.txt", WriteFile("bom.txt", "ok"), Variant()));
  falha->ListaAnexos.Add("sumiu.pdf", Anexo("sumiu.pdf", (files_ / "sumiu.pdf").string(), Variant()));
  lista_.Add("1", std::move(falha));
  lista_.Add("2", Pedido("2"));

  // One failed request makes the whole result false, even though request 2 is queued and
  // committed.
  EXPECT_FALSE(notify_.notificar(lista_));

  ASSERT_EQ(script_.Shown().size(), 1u);
  EXPECT_TRUE(script_.Shown()[0].text.startsWith("Erro ao gerar Notificação. Erro: ")) << script_.Shown()[0].text.toStdString();
  EXPECT_TRUE(script_.Shown()[0].text.contains("sumiu.pdf"));
  EXPECT_EQ(script_.Shown()[0].type, ui::mtError);
  EXPECT_TRUE(Row("1", "ID_NOTIFICACAO").IsNull());
  EXPECT_EQ(Attachments(), 0);
  EXPECT_FALSE(Row("2", "ID_NOTIFICACAO").IsNull());
  EXPECT_FALSE(Session().InTransaction());
}

TEST_F(NotifyXETest, AFailedAttachmentInsertTakesItsNotificationBackWithIt) {
  auto pedido = Pedido("3");
  pedido->ListaAnexos.Add("a.txt", Anexo("a.txt", WriteFile("a.txt", "a"), Variant()));
  lista_.Add("3", std::move(pedido));
  // Dropping just the attachment table lets the notification insert succeed and the attachment
  // insert fail. Queued() being 0 then proves that both belong to one transaction.
  Observer().Execute("DROP TABLE DUVKA.NOTIFICACAO_ANEXO");

  EXPECT_FALSE(notify_.notificar(lista_));

  ASSERT_EQ(script_.Shown().size(), 1u);
  EXPECT_TRUE(script_.Shown()[0].text.startsWith("Erro ao gerar Anexo Notificação. Erro: "));
  EXPECT_EQ(Queued(), 0);
}

// A null idProcesso fails in conversion, and that exception leaves notificar instead of becoming a
// message. Request 1 is already committed and request 3 is not reached, so the count is 1.
TEST_F(NotifyXETest, ARequestWithoutProcessRaisesWithoutAMessageAfterTheEarlierOnesAreQueued) {
  lista_.Add("1", Pedido("1"));
  auto semProcesso = Pedido("2");
  semProcesso->idProcesso = Variant();
  lista_.Add("2", std::move(semProcesso));
  lista_.Add("3", Pedido("3"));
  EXPECT_THROW(notify_.notificar(lista_), dataset::EConvertError);
  EXPECT_TRUE(script_.Shown().empty());
  EXPECT_EQ(Queued(), 1);
}

// notificar commits on the caller's open transaction, which makes the caller's row 90 permanent as
// well, and a transaction is open again on return. The rollback therefore takes back neither the
// notification nor row 90, and both counts are 1.
TEST_F(NotifyXETest, ACallersTransactionIsLeftOpenWithItsEarlierWorkCommitted) {
  Session().StartTransaction();
  Session().Execute("INSERT INTO DUVKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (90, 'x')");
  lista_.Add("1", Pedido("1"));
  EXPECT_TRUE(notify_.notificar(lista_));
  EXPECT_TRUE(Session().InTransaction());
  Session().Rollback();
  EXPECT_EQ(Queued(), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 90"), 1);
}

// False therefore means either that a request failed or that there was nothing to queue.
TEST_F(NotifyXETest, AnEmptyListIsNoSuccess) { EXPECT_FALSE(notify_.notificar(lista_)); }

TEST(SubstituiVariavelMensagem, ReplacesEachTagInListOrderIgnoringCase) {
  TEntidade entidade;
  EXPECT_EQ(TF_NotifyXE::SubstituiVariavelMensagem(entidade.ListaTags.get(), "<A> fica"), "<A> fica");
  entidade.adicionarTag(Variant::Text("<A>"), Variant::Text("[<b>]"));
  entidade.adicionarTag(Variant::Text("<B>"), Variant::Integer(2));
  entidade.adicionarTag(Variant::Text(""), Variant::Text("nada"));
  // Tags are replaced one after another over the whole text. <A> first gives "[<b>], [<b>] e <b>",
  // and <B> then gives "[2], [2] e 2", so a tag inside an earlier tag's value is replaced too. In
  // the opposite order "<b>" would remain in the brackets. The empty tag changes nothing.
  EXPECT_EQ(TF_NotifyXE::SubstituiVariavelMensagem(entidade.ListaTags.get(), "<a>, <A> e <b>"), "[2], [2] e 2");
  EXPECT_EQ(entidade.ListaTags->Names(1), "<B>");
}

TEST(getTamanhoArquivoFormatado, GivesTheSizeInItsUnit) {
  duvka::test::TempDir dir;
  struct Case {
    const char* name;
    std::uintmax_t size;
    const char* expected;
  };
  // The sizes sit at the edges of the units: 0 prints no digit, 1024 still counts as bytes, 1536 /
  // 1024 gives 1,5 with a decimal comma, and one byte over a megabyte shows as a plain 1.
  for (const Case& c : {Case{"vazio", 0, " bytes"}, Case{"pequeno", 1024, "1024 bytes"},
                        Case{"kb", 1536, "1,5 Kb"}, Case{"mb", 1048576 + 1, "1 Mb"},
                        Case{"gb", 3ull * 1073741824, "3 Gb"}}) {
    std::ofstream(dir / c.name).close();
    // Resizing an empty file gives it the wanted length without writing the data, which matters
    // for the 3 GB case.
    std::filesystem::resize_file(dir / c.name, c.size);
    EXPECT_EQ(TF_NotifyXE::getTamanhoArquivoFormatado((dir / c.name).string()), c.expected) << c.name;
  }
  EXPECT_EQ(TF_NotifyXE::getTamanhoArquivoFormatado((dir / "falta").string()), "-1 bytes");
  // The name may hold a wildcard: "k*" matches just the file "kb", hence 1536.
  EXPECT_EQ(TF_NotifyXE::TamanhoArquivoBytes((dir / "k*").string()), 1536);
}

}  // namespace
}  // namespace duvka::forms
