#include "account_files/AnexoII_PlanoContas.h"

#include "account_files/OrigemContas.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"

#include <QMap>
#include <QPair>
#include <QVector>

namespace sicom {

namespace {

using enum TipoCampo;

// The entity's unit type: left empty it is named by the entity's check and goes as zeros, one
// entry per fault.
Registro& TipoDaUnidade(Registro& registro, const QString& tipo)
{
    if (LerCodigo(tipo).isEmpty())
        return registro.NumeroOuZero(tipo, 2, QStringLiteral("Tipo da Unidade"));
    return registro.Campo(N, tipo, 2, QStringLiteral("Tipo da Unidade"));
}

SICOM_SQL(SqlPctEntidade, "SELECT E.EMPRESA, E.CODAUDESP, E.TIPO_TCE FROM TABEMPRESA E WHERE E.EMPRESA = ?");

// The level of an account: the first of N1 to N6 that is the account itself, else 7.
#define SICOM_PCT_NIVEL                                                                                      \
    "CASE WHEN C.N1 = C.BALCO THEN 1 WHEN C.N2 = C.BALCO THEN 2 WHEN C.N3 = C.BALCO THEN 3 "                 \
    "WHEN C.N4 = C.BALCO THEN 4 WHEN C.N5 = C.BALCO THEN 5 WHEN C.N6 = C.BALCO THEN 6 ELSE 7 END"
// The accounts due: a court code, and a sending month between the two bounds (the run's month
// twice in January; the empty text and the run's month afterwards, so that every account sent
// in an earlier month is sent again). Months are compared as text.
#define SICOM_PCT_ENVIADAS                                                                                   \
    " FROM CONPLA_TCE C WHERE C.CODIGO_TCE IS NOT NULL AND TRIM(C.CODIGO_TCE) <> '' "                        \
    "AND C.ENVIADO_TCE BETWEEN ? AND ?"

SICOM_SQL(SqlPctNiveis,
    "SELECT DISTINCT X.NIVEL, CASE WHEN X.NIVEL <= 5 THEN 1 ELSE 2 END AS DIGITOS FROM "
    "(SELECT " SICOM_PCT_NIVEL " AS NIVEL" SICOM_PCT_ENVIADAS ") X ORDER BY 1");

// A nature other than D or C is taken from the next analytic account in code order that has one.
SICOM_SQL(SqlPctContas,
    "SELECT X.NIVEL, CASE WHEN X.NIVEL <= 5 THEN 1 ELSE 2 END AS DIGITOS, X.BALCO, "
    "CASE X.IDENTIFICADOR_SUP_FINAN WHEN 'F' THEN '1' WHEN 'P' THEN '2' ELSE '0' END AS INDICADOR, "
    "CASE X.NIVEL WHEN 1 THEN '' WHEN 2 THEN X.N1 WHEN 3 THEN X.N2 WHEN 4 THEN X.N3 WHEN 5 THEN X.N4 "
    "WHEN 6 THEN X.N5 ELSE X.N6 END AS SUPERIOR, X.TITCO, X.NATUREZA, X.TIPO, X.CODIGO_TCE "
    "FROM (SELECT C.BALCO, C.TITCO, C.TIPO, C.N1, C.N2, C.N3, C.N4, C.N5, C.N6, C.CODIGO_TCE, "
    "C.IDENTIFICADOR_SUP_FINAN, " SICOM_PCT_NIVEL " AS NIVEL, "
    "CASE WHEN C.D_C IN ('D', 'C') THEN C.D_C ELSE (SELECT FIRST 1 A.D_C FROM CONPLA_TCE A "
    "WHERE A.TIPO = 'A' AND A.BALCO > C.BALCO AND A.D_C IS NOT NULL ORDER BY A.BALCO) END AS "
    "NATUREZA" SICOM_PCT_ENVIADAS ") X ORDER BY 1, 2, 3, 4, 5, 6, 7");

#undef SICOM_PCT_NIVEL
#undef SICOM_PCT_ENVIADAS

struct Conta12
{
    QString CodConta;
    QString Indicador;
    QString Superior;
    QString Nivel;
    QString Descricao;
    QString Natureza;
    QString Tipo;
    QString ContaPcasp;
    QString Origem; // "conta 1111101": the account in the chart
    QString Balco; // the account's key in the chart, as it sends its row
};

} // namespace

void ANEXO_II_PCT(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("PCT") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Plano de Contas"));
    if (!estado.vbCheckGerarPlanoConta) {
        arquivo.Fechar();
        return;
    }

    Consulta entidade(contexto, SqlPctEntidade);
    entidade.Abrir({ estado.CodENTIDADE.trimmed().toInt() });
    const bool achada = !entidade.Vazia();
    const QString tipoUnidade = contexto.Gera().BuscaOrgao(
        achada ? entidade.Coluna(QStringLiteral("EMPRESA")).AsString() : estado.CodENTIDADE,
        achada ? entidade.Coluna(QStringLiteral("CODAUDESP")).AsString() : QString(),
        achada ? entidade.Coluna(QStringLiteral("TIPO_TCE")).AsString() : QString());

    const bool janeiro = estado.Mes == QLatin1String("01");
    const QString tipoEnvio = janeiro ? QStringLiteral("0") : QStringLiteral("2");
    const QVariantList envio { janeiro ? estado.Mes : QString(), estado.Mes };

    // Levels of the accounts due, each (level, digit count) once, by level.
    QVector<QPair<QString, QString>> niveis;
    Consulta consultaNiveis(contexto, SqlPctNiveis);
    const Field nivel = consultaNiveis.Coluna(QStringLiteral("NIVEL"));
    const Field digitos = consultaNiveis.Coluna(QStringLiteral("DIGITOS"));
    consultaNiveis.Abrir(envio);
    arquivo.DefinirTotal(consultaNiveis.Quantidade());
    for (; !consultaNiveis.Fim(); consultaNiveis.Proxima()) {
        const QPair<QString, QString> par { nivel.AsString(), digitos.AsString() };
        if (!niveis.contains(par))
            niveis.append(par);
        arquivo.Progresso();
    }

    // Accounts by zero-filled code and indicator; the first of a code and indicator stays.
    QMap<QPair<QString, QString>, Conta12> contas;
    Consulta consultaContas(contexto, SqlPctContas);
    const Field nivelConta = consultaContas.Coluna(QStringLiteral("NIVEL"));
    const Field balco = consultaContas.Coluna(QStringLiteral("BALCO"));
    const Field indicador = consultaContas.Coluna(QStringLiteral("INDICADOR"));
    const Field superior = consultaContas.Coluna(QStringLiteral("SUPERIOR"));
    const Field titulo = consultaContas.Coluna(QStringLiteral("TITCO"));
    const Field natureza = consultaContas.Coluna(QStringLiteral("NATUREZA"));
    const Field tipo = consultaContas.Coluna(QStringLiteral("TIPO"));
    const Field codigoTce = consultaContas.Coluna(QStringLiteral("CODIGO_TCE"));
    consultaContas.Abrir(envio);
    arquivo.DefinirTotal(consultaContas.Quantidade());
    for (; !consultaContas.Fim(); consultaContas.Proxima()) {
        arquivo.Progresso();
        if (Empty(natureza.AsString()))
            continue; // no nature anywhere after it: the court could not classify it
        // Accounts are codes: a blank typed after one is no digit of it.
        const QString conta = LerCodigo(balco.AsString());
        const QString codigo = ZerosDireita(conta, QLatin1Char('0'), 30).left(30);
        const QPair<QString, QString> chave { codigo, indicador.AsString() };
        if (contas.contains(chave))
            continue;
        const bool primeiroNivel = nivelConta.AsInteger() == 1;
        contas.insert(chave,
            { codigo, indicador.AsString(),
                primeiroNivel ? QString(30, QLatin1Char('0'))
                              : ZerosDireita(LerCodigo(superior.AsString()), QLatin1Char('0'), 30),
                nivelConta.AsString(), SemAcentos(TiraEnter(titulo.AsString()).left(100)),
                natureza.AsString(), tipo.AsString(),
                Empty(codigoTce.AsString()) ? conta : LerCodigo(codigoTce.AsString()),
                QStringLiteral("conta ") + conta, balco.AsString() });
    }

    // The unit type and the sending type are the entity's; the levels those of the accounts due.
    const OrigemCampos entidadeOrigem = contas::DaEntidade(estado.CodENTIDADE);
    arquivo.Gravar(TipoDaUnidade(arquivo.Novo(QStringLiteral("10")).Origem(entidadeOrigem), tipoUnidade)
                       .Campo(N, tipoEnvio, 1)
                       .Brancos(174));
    for (const QPair<QString, QString>& n : std::as_const(niveis))
        arquivo.Gravar(
            TipoDaUnidade(arquivo.Novo(QStringLiteral("11")).Origem(entidadeOrigem), tipoUnidade)
                .Origem({ QStringLiteral("nível ") + n.first + QStringLiteral(" do plano de contas"),
                    contas::OndePcasp })
                .Campo(N, n.first, 2, QStringLiteral("Nível"))
                .Campo(N, n.second, 2, QStringLiteral("Quantidade de Dígitos do Nível"))
                .Brancos(171));
    for (const Conta12& conta : std::as_const(contas))
        arquivo.Gravar(TipoDaUnidade(
            arquivo.Novo(QStringLiteral("12")).Base(conta.Balco).Origem(entidadeOrigem), tipoUnidade)
                           .Origem({ conta.Origem, contas::OndePcasp })
                           .Campo(N, conta.CodConta, 30, QStringLiteral("Código da Conta"))
                           .Campo(N, conta.Indicador, 1)
                           .Campo(N, conta.Superior, 30, QStringLiteral("Código da Conta Superior"))
                           .Campo(N, conta.Nivel, 2, QStringLiteral("Nível"))
                           .Campo(S, conta.Descricao, 100)
                           .Campo(S, conta.Natureza, 1)
                           .Campo(S, conta.Tipo, 1)
                           .Campo(N, conta.ContaPcasp, 9, QStringLiteral("Conta do PCASP"))
                           .Campo(N, conta.Indicador, 1));
    arquivo.Fechar();
}

} // namespace sicom
