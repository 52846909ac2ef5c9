// The demo's books over its twelve months, read by direct queries as the court reads what the files
// send: each budget alteration carries the court's type it is, a supplement by annulment reduces
// the line it annuls, and the initial appropriation is the budget law's. (The year's closing is
// checked with the demo's build, DemoDatabaseTest.)

#include "core/data/BaseDados.h"
#include "reports/DemoFixture.h"
#include "settings/UDotacao.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace livros_demo {

constexpr double MeioCentavo = 0.005;

// The court's types by what the alteration does (the number the alteration file sends).
const QSet<int> TiposDeAnulacao { 9, 14 };
const QSet<int> TiposDeSuplementacao { 1, 2, 3, 4, 15, 16 };
const QSet<int> TiposDeCreditoNovo { 5, 6, 7, 8, 11 };
// Types whose credit comes from annulling another line.
const QSet<int> TiposPorAnulacao { 3, 7, 15 };

class LivrosDemo : public test::DemoFixture
{
protected:
    static double Soma(const QString& sql, const QVariantList& parametros = {})
    {
        const QList<QVariantList> linhas = Linhas(sql, parametros);
        return linhas.isEmpty() ? 0.0 : linhas.front().value(0).toDouble();
    }

    static QList<int> Entidades()
    {
        QList<int> entidades;
        for (const QVariantList& e : Linhas(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY 1")))
            entidades << e[0].toInt();
        return entidades;
    }
};

// The year as the court receives it: the journal's lines dated in it.
const QDate InicioAno(2017, 1, 1);
const QDate FimAno(2017, 12, 31);
// A line's kind as the trial balances read it: the closing's kinds are 30 and up.
const QString TipoLancamento
    = QStringLiteral("(CASE WHEN COALESCE(TRIM(J.IE), '') = '' THEN 0 WHEN TRIM(J.IE) SIMILAR TO '[0-9]+' "
                     "THEN CAST(TRIM(J.IE) AS INTEGER) ELSE 99 END)");

// Every alteration carries one of the types the "Dotações" window offers, and its number is what
// the alteration does: a reduction an annulment, an increase of a line of the budget a
// supplementation, an increase of a line the budget did not fund a special or extraordinary credit.
TEST_F(LivrosDemo, OTipoDeCadaAlteracaoEOQueElaFaz)
{
    const QList<QVariantList> alteracoes = Linhas(
        QStringLiteral("SELECT A.NLANC, A.VALOR, A.TIPO_MS, D.DOTAC FROM DESALD A JOIN DESDIS D ON D.FICHA = "
                       "A.FICHA ORDER BY A.NLANC"));
    ASSERT_GE(alteracoes.size(), 24);
    const QStringList& tipos = TFrmDotacao::TiposAlteracao();
    QSet<int> vistos;
    for (const QVariantList& a : alteracoes) {
        const int nlanc = a[0].toInt();
        const double valor = a[1].toDouble();
        const QString tipo = a[2].toString();
        EXPECT_TRUE(tipos.contains(tipo)) << nlanc << ": " << tipo.toStdString();
        const int numero = tipo.left(2).toInt();
        vistos << numero;
        if (valor < 0)
            EXPECT_TRUE(TiposDeAnulacao.contains(numero)) << nlanc << ": " << tipo.toStdString();
        else if (a[3].toDouble() > 0)
            EXPECT_TRUE(TiposDeSuplementacao.contains(numero)) << nlanc << ": " << tipo.toStdString();
        else
            EXPECT_TRUE(TiposDeCreditoNovo.contains(numero)) << nlanc << ": " << tipo.toStdString();
    }
    // Each kind is met: the file's cases are not all of one type.
    EXPECT_TRUE(vistos.intersects(TiposDeAnulacao));
    EXPECT_TRUE(vistos.intersects(TiposDeSuplementacao));
    EXPECT_TRUE(vistos.intersects(TiposDeCreditoNovo));
}

// Every month of the year supplements by annulment, and each decree annuls at least what it
// supplements by annulment: the annulled line goes down.
TEST_F(LivrosDemo, SuplementacaoPorAnulacaoReduzALinhaAnulada)
{
    struct Decreto
    {
        double porAnulacao = 0, anulado = 0;
    };
    QMap<QString, Decreto> decretos;
    QSet<int> mesesComAnulacao;
    for (const QVariantList& a : Linhas(QStringLiteral("SELECT A.DECRETO, A.VALOR, A.TIPO_MS, "
                                                       "EXTRACT(MONTH FROM A.DTLAN) FROM DESALD A"))) {
        const int numero = a[2].toString().left(2).toInt();
        Decreto& d = decretos[a[0].toString()];
        if (TiposPorAnulacao.contains(numero))
            d.porAnulacao += a[1].toDouble();
        if (TiposDeAnulacao.contains(numero) && a[1].toDouble() < 0) {
            d.anulado -= a[1].toDouble();
            mesesComAnulacao << a[3].toInt();
        }
    }
    EXPECT_EQ(mesesComAnulacao.size(), 12);
    for (auto d = decretos.cbegin(); d != decretos.cend(); ++d)
        EXPECT_GE(d->anulado + MeioCentavo, d->porAnulacao) << d.key().toStdString();

    // No line's credit is left below what it committed.
    for (const QVariantList& f :
        Linhas(QStringLiteral(
            "SELECT D.FICHA, D.DOTAC + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = D.FICHA), "
            "0) - COALESCE((SELECT SUM(P.VADEM) FROM DESPES P WHERE P.FICHA = D.FICHA), 0) FROM DESDIS D "
            "WHERE D.EXTRA = 'N'")))
        EXPECT_GE(f[1].toDouble(), -MeioCentavo) << "ficha " << f[0].toInt();

    // The journal books each alteration on its side: the year's additional credits are the
    // alterations' sum, entity by entity, besides the credits reopened from the year before.
    for (const int entidade : Entidades()) {
        const double alteracoes = Soma(QStringLiteral("SELECT SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON "
                                                      "D.FICHA = A.FICHA WHERE D.EMPRESA = ?"),
            { entidade });
        const double reabertos = Soma(QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS WHERE EMPRESA = ? AND "
                                                     "EXTRA = 'N' AND CREDITO = 'RE'"),
            { entidade });
        const double diario
            = Soma(QStringLiteral("SELECT SUM(J.DEBIT - J.CREDI) FROM CONDIA_TCE J WHERE J.UG = ? "
                                  "AND J.BALCO = '522120100' AND J.DATAE BETWEEN ? AND ? AND ")
                    + TipoLancamento + QStringLiteral(" < 30"),
                { entidade, InicioAno, FimAno });
        EXPECT_NEAR(diario, alteracoes + reabertos, MeioCentavo) << "entidade " << entidade;
    }
}

// The initial appropriation the journal opens with, and December's before the closing, is the
// budget law's (the budget the Annex I remittance sends); a credit reopened from the year before is
// an additional credit.
TEST_F(LivrosDemo, DotacaoInicialEADaLeiOrcamentaria)
{
    ASSERT_GE(Soma(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND CREDITO = 'RE' AND "
                                  "DOTAC > 0")),
        1.0);
    for (const int entidade : Entidades()) {
        const double lei
            = Soma(QStringLiteral("SELECT SUM(DOTAC) FROM DESORC WHERE EMPRESA = ?"), { entidade });
        EXPECT_GT(lei, 0.0) << entidade;
        const QString dotacaoInicial = QStringLiteral("SELECT SUM(J.DEBIT - J.CREDI) FROM CONDIA_TCE J WHERE "
                                                      "J.UG = ? AND J.BALCO = '522110100' AND ");
        EXPECT_NEAR(
            Soma(dotacaoInicial + QStringLiteral("J.DATAE = ? AND J.CHAVE IS NULL AND J.EVENTO IS NULL"),
                { entidade, InicioAno }),
            lei, MeioCentavo)
            << "abertura, entidade " << entidade;
        EXPECT_NEAR(Soma(dotacaoInicial + QStringLiteral("J.DATAE BETWEEN ? AND ? AND ") + TipoLancamento
                            + QStringLiteral(" < 30"),
                        { entidade, InicioAno, FimAno }),
            lei, MeioCentavo)
            << "dezembro, entidade " << entidade;
    }
}

} // namespace livros_demo

} // namespace SICOM_UNITY_ID
