#pragma once

#include "generation/EstadoGeracao.h"

#include <QString>
#include <QStringList>

namespace sicom {

// The texts of the generation window's lists, which a run without a window chooses from too.
inline const QString TextoSubanexoI = QStringLiteral("SUBANEXO I - PPA - LDO - LOA");
inline const QString TextoSubanexoII = QStringLiteral("SUBANEXO II - BALANCETES");

// "01 - JANEIRO" to "12 - DEZEMBRO".
QStringList LinhasMesesGeracao();
// The file list of an annex ("IDE   - ARQUIVO DE IDENTIFICAÇÃO"...).
QStringList LinhasArquivosGeracao(Anexo anexo);
// A file the court vetoed ("... (vetado)"): listed, never ticked.
bool ArquivoVetado(const QString& linhaArquivo);

// The entity item of the window's list: "0001 - PREFEITURA MUNICIPAL".
QString TextoEntidadeGeracao(int empresa, const QString& nome);
// An organ or unit code as the window holds it: blanks removed, two digits.
QString CodigoOrgaoUnidadeGeracao(const QString& codigo);

} // namespace sicom
