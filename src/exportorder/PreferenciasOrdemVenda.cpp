/*
 * Keeps named text preferences in one QSettings group of the current user; a name never stored
 * reads as the caller's default, and a write is synced before the function returns.
 */
#include "exportorder/PreferenciasOrdemVenda.h"

#include <QSettings>

namespace duvka::exportorder {
namespace {

constexpr const char* kOrganizacao = "Tolvarin";
constexpr const char* kChave = "Preferencias/OrdemVendaExportacao";

}  // namespace

QString LePreferencia(const QString& nome, const QString& padrao) {
  return QSettings(kOrganizacao, kChave).value(nome, padrao).toString();
}

void GravaPreferencia(const QString& nome, const QString& valor) {
  QSettings preferencias(kOrganizacao, kChave);
  preferencias.setValue(nome, valor);
  preferencias.sync();
}

}  // namespace duvka::exportorder
