#pragma once

#include <QString>

namespace sicom {

// The "Padrão" action of the funding-source settings, also run by the start-up when the
// standard table holds no row for the year: rebuilds FONTEREC_PADRAO for the year and MS
// behind the wait window ("Fontes de Recursos" / "Criando Tabela Padrão"). A database error
// reaches the caller; the wait window is closed in every case.
void CriarTabelaPadraoFonteRecurso(const QString& ano = QStringLiteral("2017"));

} // namespace sicom
