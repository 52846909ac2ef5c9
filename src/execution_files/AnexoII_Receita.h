#pragma once

#include "generation/VerificaClassificacao.h" // GrupoFonteRecursoValido, the check of the sources

#include <QString>

namespace sicom {

class ContextoRotina;

// The revenue files of the monthly remittance, written right after the header files:
// REC<MMYY>.TXT, the month's budget revenue of the entity by court revenue code (rubric) with
// its updated forecast and the month's and the year's collection, broken down by bank account
// (record 11) and by funding source within the account (record 12); and ARE<MMYY>.TXT, the
// month's revenue annulments, rubric by rubric, account by account. REC registers the journal
// lines of its receipts in the key store (chart-of-accounts switch on); both feed the
// funding-source comparison. Data problems are logged and the lines written as far as the data
// allow. The court's revenue table MS_Receitas_2017.XML is read from the court's folder.
void ANEXO_II_REC(ContextoRotina& contexto);
void ANEXO_II_ARE(ContextoRotina& contexto);

// The rubric as each file writes it (nine positions). REC keeps the leftmost nine characters,
// ARE the rightmost nine digits zero-filled; a rubric of up to nine characters is the same in
// both.
QString RubricaREC(const QString& rubrica);
QString RubricaARE(const QString& rubrica);

} // namespace sicom
