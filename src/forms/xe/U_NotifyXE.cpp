/*
 * Puts notification requests into the database queue, with their attachments. For each request
 * notificar calls Enfileira, which draws the id, binds the parameters, picks the attachments meant
 * for the recipient and fills the variables in subject and text; Grava then inserts the
 * notification and its attachments in one transaction on the second connection. Both queries get
 * their text once, in the constructor, and are reused, so the parameters must be bound anew for
 * each request. The file size helpers stand apart from this path.
 */
#include "forms/xe/U_NotifyXE.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "data/MensagemErro.h"
#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::forms {
namespace {

constexpr const char* kErroNotificacao = "Erro ao gerar Notificação. Erro: ";
constexpr const char* kErroAnexo = "Erro ao gerar Anexo Notificação. Erro: ";
constexpr const char* kListaAnexo = "<LISTA_ANEXO>";

// A request without process or company stops here with an exception that leaves notificar as well,
// so later requests in the list are not tried.
double Numero(const Variant& valor) {
  if (valor.IsNull()) throw dataset::EConvertError("Could not convert variant of type (Null) into type (Double)");
  return valor.AsFloat();
}

// Null equals nothing, not even null. Two numbers compare by value; otherwise the texts decide, so
// the number 5 can match the text "5".
bool MesmoValor(const Variant& a, const Variant& b) {
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  return !a.IsNull() && !b.IsNull() && a.AsText() == b.AsText();
}

// An attachment with no entity, or entity 0, goes to every recipient.
bool ParaEntidade(const TAnexo& anexo, const TEntidade& entidade) {
  return anexo.idEntidade.IsNull() || MesmoValor(anexo.idEntidade, Variant::Integer(0)) ||
         MesmoValor(anexo.idEntidade, entidade.idEntidade);
}

}  // namespace

TF_NotifyXE::TF_NotifyXE(QWidget* owner)
    : TCF_Single_FormXE(owner),
      qryNotificacao(&data::SecondConnectionSession(), "qryNotificacao"),
      qryNotificacaoAnexo(&data::SecondConnectionSession(), "qryNotificacaoAnexo") {
  setObjectName("F_NotifyXE");
  qryNotificacao.SQL.SetText(
      "BEGIN\n"
      "  INSERT INTO DUVKA.NOTIFICACAO\n"
      "    (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente,\n"
      "     destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\n"
      "  VALUES\n"
      "    (:id_notificacao, :id_processo_notificacao, trunc(sysdate), trim(user), :tipo, :remetente,\n"
      "     :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa);\n"
      "END;");
  qryNotificacaoAnexo.SQL.SetText(
      "INSERT INTO DUVKA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
      "VALUES (DUVKA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)");
}

bool TF_NotifyXE::notificar(TObjectList<TNotificacoes>& pListaNotificacoes) {
  // An empty list gives false, and a request that Grava reports as failed does not keep the next
  // from being tried.
  bool todas = pListaNotificacoes.Count() > 0;
  for (int i = 0; i < pListaNotificacoes.Count(); ++i)
    if (!Enfileira(pListaNotificacoes.Objects(i))) todas = false;
  return todas;
}

bool TF_NotifyXE::Enfileira(TNotificacoes& notificacao) {
  // Drawn first because the attachment rows refer to the notification by the same id.
  const double id = data::U_DUVKA7::ProximoSequencial("DUVKA.SQ_NOTIFICACAO");
  qryNotificacao.ParamByName("id_notificacao").SetAsFloat(id);
  qryNotificacao.ParamByName("id_processo_notificacao").SetAsFloat(Numero(notificacao.idProcesso));
  qryNotificacao.ParamByName("codigo_empresa").SetAsFloat(Numero(notificacao.codigoEmpresa));
  qryNotificacao.ParamByName("tipo").SetAsString("E");
  qryNotificacao.ParamByName("remetente").SetAsString(notificacao.remetente.AsText());
  qryNotificacao.ParamByName("destinatario").SetAsString(notificacao.destinatario.AsText());
  qryNotificacao.ParamByName("tabela").SetAsString(notificacao.tabela.AsText());
  qryNotificacao.ParamByName("chave").SetAsString(notificacao.chave.AsText());

  const TEntidade& entidade = *notificacao.Entidade;
  std::vector<const TAnexo*> anexos;
  std::string nomes;
  for (int i = 0; i < notificacao.ListaAnexos.Count(); ++i) {
    const TAnexo& anexo = notificacao.ListaAnexos.Objects(i);
    if (!ParaEntidade(anexo, entidade)) continue;
    // Two attachments give "a.pdf; b.pdf": the separator depends on anexos being still empty, so
    // the name is added before the push.
    nomes += (anexos.empty() ? "" : "; ") + anexo.nomeArquivo.AsText();
    anexos.push_back(&anexo);
  }
  const TObjectList<TTag>* tags = entidade.ListaTags.get();
  // Must precede the substitution below, which reads this value. It writes into the request's own
  // tag, and only if the caller listed that variable.
  if (tags && tags->IndexOf(kListaAnexo) >= 0) tags->Objects(tags->IndexOf(kListaAnexo)).valor = Variant::Text(nomes);
  qryNotificacao.ParamByName("mensagem").SetAsString(SubstituiVariavelMensagem(tags, notificacao.mensagem.AsText()));
  qryNotificacao.ParamByName("assunto").SetAsString(SubstituiVariavelMensagem(tags, notificacao.assunto.AsText()));
  return Grava(id, anexos);
}

bool TF_NotifyXE::Grava(double id, const std::vector<const TAnexo*>& anexos) {
  sql::Connection& conn = *qryNotificacao.Connection();
  // The queue has always committed the session's pending work along with a
  // request: a caller's transaction is committed first and opened again after.
  const bool transacaoDoChamador = conn.InTransaction();
  // Outside the try block, so a failure of this commit reaches the caller and nothing is queued.
  if (transacaoDoChamador) conn.Commit();
  bool gravada = false;
  const char* erro = kErroNotificacao;
  try {
    dataset::Transaction transacao(conn);
    qryNotificacao.ExecSQL();
    for (const TAnexo* anexo : anexos) {
      // Reading the file still counts as the notification's error; only the insert of the
      // attachment switches to the other text.
      erro = kErroNotificacao;
      qryNotificacaoAnexo.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
      qryNotificacaoAnexo.ParamByName("ANEXO").LoadFromFile(anexo->caminhoArquivo.AsText());
      qryNotificacaoAnexo.ParamByName("NOME_ARQUIVO").SetAsString(anexo->nomeArquivo.AsText());
      erro = kErroAnexo;
      qryNotificacaoAnexo.ExecSQL();
    }
    transacao.Commit();
    gravada = true;
  } catch (const std::exception& e) {
    ui::MessageDlg(QString::fromUtf8(erro) + data::MensagemErro(e.what()), ui::mtError, {ui::mbOK});
  }
  // Runs after success and after a reported failure alike, so the caller finds a transaction open
  // as before; its earlier work stays committed even when false is returned.
  if (transacaoDoChamador) conn.StartTransaction();
  return gravada;
}

// Tags apply in list order, so a value that contains a later tag's variable is expanded in turn.
// An empty variable is skipped because QString would match it between the characters of the text.
std::string TF_NotifyXE::SubstituiVariavelMensagem(const TObjectList<TTag>* ListaTags,
                                                   const std::string& mensagemOriginal) {
  QString texto = QString::fromStdString(mensagemOriginal);
  for (int i = 0; ListaTags && i < ListaTags->Count(); ++i) {
    const TTag& tag = ListaTags->Objects(i);
    const QString variavel = QString::fromStdString(tag.variavel.AsText());
    if (!variavel.isEmpty()) texto.replace(variavel, QString::fromStdString(tag.valor.AsText()), Qt::CaseInsensitive);
  }
  return texto.toStdString();
}

// Looks the name up in its folder as a name filter, so hidden and system files are found too, and
// a wildcard takes the first match. Gives -1 when nothing matches.
std::int64_t TF_NotifyXE::TamanhoArquivoBytes(const std::string& arquivo) {
  const QFileInfo caminho(QString::fromStdString(arquivo));
  const QFileInfoList encontrados =
      caminho.dir().entryInfoList({caminho.fileName()}, QDir::Files | QDir::Hidden | QDir::System);
  return encontrados.isEmpty() ? -1 : encontrados.first().size();
}

std::string TF_NotifyXE::getTamanhoArquivoFormatado(const std::string& Caminho) {
  struct Unidade {
    double bytes;
    const char* formato;
  };
  static constexpr Unidade kUnidades[] = {
      {1073741824.0, "#.## Gb"}, {1048576.0, "#.## Mb"}, {1024.0, "#.## Kb"}};
  const double tamanho = static_cast<double>(TamanhoArquivoBytes(Caminho));
  // The comparison is strict and goes from large to small: 1536 bytes are 1.5 Kb, while exactly
  // 1024 is still shown in bytes.
  for (const Unidade& unidade : kUnidades)
    if (tamanho > unidade.bytes) return dataset::FormatFloat(unidade.formato, tamanho / unidade.bytes);
  return dataset::FormatFloat("#.## bytes", tamanho);
}

}  // namespace duvka::forms
