/*
 * Reads the court's revenue table into a hash keyed by each code's digits-only form and answers
 * look-ups of single codes and of the court code a rubric maps to. The constructor reads every row
 * once; Buscar returns a pointer into that hash, which nothing changes after construction.
 * RETORNA_RECEITA drops a rubric's last pair of digits and accepts the result only when the table
 * marks it analytic; CodigoPorAscendente climbs from a rubric to its third-level parent and then
 * to its second-level parent, through RETORNA_RECEITA.
 */
#include "generation/TabelaReceitasTce.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/CodigosTce.h"
#include "core/base/Funcoes.h"
#include "core/data/ClientDataSet.h"
#include "generation/Ret.h"

namespace sicom {

QString TabelaReceitasTce::NomeArquivo()
{
    return QStringLiteral("MS_Receitas_2017.XML");
}

void TabelaReceitasTce::Carregar(ClientDataSet& destino, const QString& pasta)
{
    destino.LoadFromFile(LocalizarArquivoSemCaixa(pasta, NomeArquivo()));
}

TabelaReceitasTce::TabelaReceitasTce(const QString& pasta)
{
    ClientDataSet tabela(QStringLiteral("CdsREC"));
    Carregar(tabela, pasta);
    const Field codigo = tabela.FieldByName(QStringLiteral("CODIGO"));
    const Field especificacao = tabela.FieldByName(QStringLiteral("ESPECIFICACAO"));
    const Field tipo = tabela.FieldByName(QStringLiteral("TIPO"));
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        const QString chave = CodigoTceCanonico(codigo.AsString());
        // When several rows give the same key, the first row read is kept, which is the row Buscar
        // reports.
        if (m_rubricas.contains(chave))
            continue;
        // TIPO is compared exactly after trimming, so any other text leaves both flags false.
        const QString tipoLido = TrimControle(tipo.AsString());
        m_rubricas.insert(chave,
            { TrimControle(codigo.AsString()), TrimControle(especificacao.AsString()),
                tipoLido == QStringLiteral("Sintética"), tipoLido == QStringLiteral("Analítica") });
    }
}

const TabelaReceitasTce::Rubrica* TabelaReceitasTce::Buscar(const QString& codigo) const
{
    const auto encontrada = m_rubricas.constFind(CodigoTceCanonico(codigo));
    // The pointer stays valid while the table object lives, since only the constructor fills
    // m_rubricas.
    return encontrada == m_rubricas.constEnd() ? nullptr : &*encontrada;
}

QString RETORNA_RECEITA(const TabelaReceitasTce& tabela, const QString& rubrica)
{
    // Without its last pair: the digits of the first three parts, whether the rubric is written
    // with its dots or without them.
    QString digitos = CodigoTceCanonico(rubrica);
    // Ten digits "1112043100" become the key "11120431".
    digitos.chop(2);
    // A code of two digits or fewer leaves nothing to look up, so the answer is empty without a
    // search.
    if (digitos.isEmpty())
        return QString();
    const TabelaReceitasTce::Rubrica* achada = tabela.Buscar(digitos);
    // A code that is found but not analytic (a synthetic one, for example) also gives an empty
    // text.
    return achada && achada->Analitica ? digitos : QString();
}

QString CodigoPorAscendente(const TabelaReceitasTce& tabela, const QString& rubrica)
{
    const QString digitos = OnlyDigit(rubrica);
    // Only ten-digit rubrics are worked; one ending in "0000" is second level and has no parent to
    // fall back to.
    if (digitos.size() != 10 || digitos.mid(6, 4) == QLatin1String("0000"))
        return QString();
    const QString segundoNivel = digitos.left(6) + QStringLiteral("0000");
    // A rubric already at the third level, e.g. 1112043100, can only try its second-level parent
    // 1112040000, which gives "11120400" when that is analytic.
    if (digitos.mid(8, 2) == QLatin1String("00"))
        return RETORNA_RECEITA(tabela, segundoNivel);
    // For 1112043105 the third-level parent 1112043100 (key "11120431") is tried first, then
    // 1112040000.
    const QString codigo = RETORNA_RECEITA(tabela, digitos.left(8) + QStringLiteral("00"));
    return codigo.isEmpty() ? RETORNA_RECEITA(tabela, segundoNivel) : codigo;
}

} // namespace sicom
