#pragma once
// The user's sentence for an error the server raised (a duplicate key, a
// missing parent, a business rule): the server's own text for it
// (DUVKA.PKG_ERRO.MENSAGEM_ERRO), or the raised text as it stands when the
// server cannot translate. The error dialog shows it, and so does a screen
// that names the failure in a sentence of its own.
//
//   catch (const std::exception& e) { MessageDlg("Não foi possível...: " + MensagemErro(e.what()), ...); }
#include <QString>
#include <string>

namespace duvka::data {

QString MensagemErro(const std::string& raised);

}  // namespace duvka::data
