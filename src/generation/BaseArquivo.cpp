#include "generation/BaseArquivo.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "generation/GeraSicom.h"
#include "generation/OrigemCampos.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace sicom {

namespace {

QString texto(const char* sql)
{
    return QString::fromLatin1(sql);
}

// An amount as the accountant reads it: "61686,99".
QString valorLegivel(double valor)
{
    return QString::number(valor, 'f', 2).replace(u'.', u',');
}

// The column's name without its alias ("B.DTLAN" gives "DTLAN"; an expression keeps its form:
// "VALOR + COALESCE(DESCO, 0)").
QString semApelido(const QString& coluna)
{
    static const QRegularExpression apelido(QStringLiteral("\\b[A-Z][A-Z0-9_]*\\."));
    return QString(coluna).remove(apelido);
}

// A base row's amount, summed over the rows of its key.
struct LinhaComValor
{
    const BaseArquivo* parte = nullptr;
    QString chave; // as the base gives it (not qualified by its table)
    double valor = 0;
};

} // namespace

QString BaseArquivo::Tabela() const
{
    if (m_tipo == Tipo::SemTabela || !m_colunas.tabela)
        return QString();
    return texto(m_colunas.tabela).section(u' ', 0, 0);
}

BaseArquivo BaseArquivo::Conferida(std::initializer_list<Parte> partes)
{
    BaseArquivo base(Tipo::Conferida, partes.size() ? partes.begin()->colunas : Colunas(), nullptr);
    if (partes.size())
        base.m_tela = partes.begin()->tela;
    base.m_partes.assign(partes.begin(), partes.end());
    base.m_qualificada = partes.size() > 1;
    return base;
}

std::vector<BaseArquivo> BaseArquivo::Partes() const
{
    std::vector<BaseArquivo> partes;
    for (const Parte& parte : m_partes) {
        BaseArquivo base(Tipo::Conferida, parte.colunas, nullptr);
        base.m_tela = parte.tela;
        base.m_partes = { parte };
        base.m_qualificada = m_qualificada;
        partes.push_back(base);
    }
    return partes;
}

QString BaseArquivo::Sql() const
{
    if (m_tipo != Tipo::Conferida)
        return QString();
    if (m_partes.size() == 1)
        return SqlDaParte(m_colunas, 0, false);
    // Several tables: each one's rows, told apart by PARTE, in the one statement.
    QStringList partes;
    for (size_t i = 0; i < m_partes.size(); ++i)
        partes << SqlDaParte(m_partes[i].colunas, int(i), true);
    return partes.join(QStringLiteral(" UNION ALL "));
}

QString BaseArquivo::SqlDaParte(const Colunas& c, int parte, bool varias)
{
    const QString chave
        = varias ? QStringLiteral("CAST(%1 AS VARCHAR(60))").arg(texto(c.chave)) : texto(c.chave);
    QString sql = QStringLiteral("SELECT ") + chave + QStringLiteral(" AS CHAVE, ")
        + (c.data ? texto(c.data) : QStringLiteral("CAST(NULL AS DATE)")) + QStringLiteral(" AS DATA, ")
        + (c.valor ? QStringLiteral("CAST(") + texto(c.valor) + QStringLiteral(" AS DOUBLE PRECISION)")
                   : QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"))
        + QStringLiteral(" AS VALOR, ")
        + (c.entidade ? QStringLiteral("CAST(") + texto(c.entidade) + QStringLiteral(" AS VARCHAR(20))")
                      : QStringLiteral("CAST(NULL AS VARCHAR(20))"))
        + QStringLiteral(" AS ENTIDADE");
    // A register asked row by row inside the one statement (an index look-up each), so that
    // a missing row can be named without a join that would drop or repeat the base row.
    int n = 0;
    for (const ConsultaDaBase& consulta : c.consultas) {
        if (!consulta.coluna)
            continue;
        ++n;
        if (!consulta.tabela) {
            sql += QStringLiteral(", CASE WHEN %1 IS NULL THEN 2 ELSE 0 END AS FALTA%2")
                       .arg(texto(consulta.coluna))
                       .arg(n);
            continue;
        }
        sql += QStringLiteral(
            ", CASE WHEN %1 IS NULL THEN 2 WHEN NOT EXISTS (SELECT 1 FROM %2 L%4 WHERE L%4.%3 "
            "= %1) THEN 1 ELSE 0 END AS FALTA%4")
                   .arg(texto(consulta.coluna), texto(consulta.tabela), texto(consulta.colunaTabela))
                   .arg(n);
    }
    if (varias) {
        // Every table gives the same columns.
        for (int falta = n + 1; falta <= int(std::tuple_size_v<decltype(c.consultas)>); ++falta)
            sql += QStringLiteral(", CAST(0 AS INTEGER) AS FALTA%1").arg(falta);
        sql += QStringLiteral(", CAST(%1 AS INTEGER) AS PARTE").arg(parte);
    }
    sql += QStringLiteral(" FROM ") + texto(c.tabela);
    if (c.juncaoEntidade)
        sql += u' ' + texto(c.juncaoEntidade);
    sql += QStringLiteral(" WHERE 1 = 1");
    if (c.regra)
        sql += QStringLiteral(" AND (") + texto(c.regra) + u')';
    const QString periodo = c.periodo ? u'(' + texto(c.periodo) + u')'
        : c.data                      ? QStringLiteral("(%1 >= ? AND %1 < ?)").arg(texto(c.data))
                                      : QString();
    if (periodo.isEmpty()) {
        if (c.entidade)
            sql += QStringLiteral(" AND (%1 = ? OR %1 IS NULL)").arg(texto(c.entidade));
        return sql;
    }
    // Two parts, so that the period's and the entity's indexes serve the rows of the run: those of
    // the entity in the period, then those no period can ever take (no date, no amount, no
    // entity), read in every run of the year. No row is in both.
    QString principal = sql, semPeriodo = sql;
    if (c.entidade)
        principal += QStringLiteral(" AND %1 = ?").arg(texto(c.entidade));
    principal += QStringLiteral(" AND ") + periodo;
    QStringList vazias;
    for (const char* coluna : { c.data, c.valor, c.entidade })
        if (coluna)
            vazias << texto(coluna) + QStringLiteral(" IS NULL");
    if (c.entidade)
        semPeriodo += QStringLiteral(" AND (%1 = ? OR %1 IS NULL) AND (%2 IS NOT TRUE OR %1 IS NULL)")
                          .arg(texto(c.entidade), periodo);
    else
        semPeriodo += QStringLiteral(" AND %1 IS NOT TRUE").arg(periodo);
    semPeriodo += QStringLiteral(" AND (") + vazias.join(QStringLiteral(" OR ")) + u')';
    return principal + QStringLiteral(" UNION ALL ") + semPeriodo;
}

std::optional<std::pair<QDate, QDate>> PeriodoDaConferencia(const EstadoGeracao& estado)
{
    bool anoOk = false;
    const int ano = estado.Exerc.trimmed().toInt(&anoOk);
    if (!anoOk)
        return std::nullopt;
    if (estado.TipoAnexo == Anexo::I)
        return std::make_pair(QDate(ano, 1, 1), QDate(ano + 1, 1, 1));
    bool mesOk = false;
    const int mes = estado.Mes.trimmed().toInt(&mesOk);
    if (!mesOk || mes < 1 || mes > 12)
        return std::nullopt;
    const QDate inicio(ano, mes, 1);
    return std::make_pair(inicio, inicio.addMonths(1));
}

QVariantList BaseArquivo::Parametros(const EstadoGeracao& estado) const
{
    QVariantList parametros;
    if (m_tipo != Tipo::Conferida)
        return parametros;
    for (const Parte& parte : m_partes)
        parametros << ParametrosDaParte(parte.colunas, estado);
    return parametros;
}

QVariantList BaseArquivo::ParametrosDaParte(const Colunas& colunas, const EstadoGeracao& estado)
{
    QVariantList parametros;
    bool ok = false;
    const int codigo = estado.CodENTIDADE.trimmed().toInt(&ok);
    const QVariant entidade = ok ? QVariant(QString::number(codigo)) : QVariant();
    if (!colunas.periodo && !colunas.data) {
        if (colunas.entidade)
            parametros << entidade;
        return parametros;
    }
    const auto periodo = PeriodoDaConferencia(estado);
    const QVariant inicio = periodo ? QVariant(periodo->first) : QVariant();
    const QVariant fim = periodo ? QVariant(periodo->second) : QVariant();
    // The rows of the period, then those no period takes (see Sql).
    if (colunas.entidade)
        parametros << entidade;
    parametros << inicio << fim;
    if (colunas.entidade)
        parametros << entidade;
    parametros << inicio << fim;
    return parametros;
}

namespace {

// In cents, as the file writes amounts.
qint64 centavos(double valor)
{
    return qRound64(valor * 100.0);
}

// Each group of rows the file reported an amount for (a record's rows) against the base's
// amount of those rows: a difference names the rows, the base's amount and the file's.
int CompararValores(TGeraSicom& gera, const QString& arquivo,
    const QHash<QString, LinhaComValor>& valoresDaBase, const QSet<QString>& nomeadasAgora)
{
    int nomeadas = 0;
    const QHash<QString, TGeraSicom::ValorBaseEnviado>& enviados = gera.ValoresBaseEnviados();
    // In the order of their keys, so that the log reads the same every run.
    QStringList grupos = enviados.keys();
    grupos.sort();
    for (const QString& grupo : std::as_const(grupos)) {
        const TGeraSicom::ValorBaseEnviado& enviado = enviados.value(grupo);
        double naBase = 0;
        const LinhaComValor* primeira = nullptr;
        QStringList chaves;
        bool comparar = true;
        for (const QString& chave : enviado.chaves) {
            const auto linha = valoresDaBase.constFind(chave);
            // A row of another period or without an amount in the base, or named already.
            if (linha == valoresDaBase.constEnd() || nomeadasAgora.contains(chave)) {
                comparar = false;
                break;
            }
            primeira = primeira ? primeira : &*linha;
            naBase += linha->valor;
            chaves << linha->chave;
        }
        if (!comparar || !primeira || centavos(naBase) == centavos(enviado.valor))
            continue;
        const BaseArquivo& parte = *primeira->parte;
        const QString tabela = parte.Tabela();
        const QString chavesTexto = chaves.join(QStringLiteral(", "));
        const QString linha = chaves.size() == 1
            ? QStringLiteral(
                "A linha de %1 de chave \"%2\" foi enviada no arquivo %3 com o valor %4, mas o seu "
                "valor (%5) na base é %6.")
            : QStringLiteral(
                "As linhas de %1 de chaves \"%2\" foram enviadas no arquivo %3 com o valor %4, mas "
                "a soma dos seus valores (%5) na base é %6.");
        const OrigemCampos origem { QStringLiteral("linha de %1 de chave %2").arg(tabela, chavesTexto),
            Onde(*parte.OndeCorrigir()) };
        gera.Log(arquivo, QStringLiteral("Valor divergente"),
            linha.arg(tabela, chavesTexto, arquivo, valorLegivel(enviado.valor), semApelido(parte.Valor()),
                valorLegivel(naBase)),
            origem,
            QStringLiteral("confira o valor e os cadastros que o arquivo lê e gere o arquivo novamente."), 0);
        ++nomeadas;
    }
    return nomeadas;
}

} // namespace

int ConferirBase(TGeraSicom& gera, fb::Transaction& leitura, const QString& codigo, const BaseArquivo& base,
    const QString& arquivo, const QSet<QString>& chavesEnviadas)
{
    if (base.Qual() != BaseArquivo::Tipo::Conferida)
        return 0;
    fb::Statement comando(leitura, base.Sql());
    comando.SetParams(base.Parametros(gera.Estado()));
    ClientDataSet linhas(QStringLiteral("CdsConferencia") + codigo);
    comando.Fetch(leitura, linhas, [&gera] { gera.LeituraEmAndamento(); });

    const Field chave = linhas.FieldByName(QStringLiteral("CHAVE"));
    const Field data = linhas.FieldByName(QStringLiteral("DATA"));
    const Field valor = linhas.FieldByName(QStringLiteral("VALOR"));
    const Field entidade = linhas.FieldByName(QStringLiteral("ENTIDADE"));
    const std::vector<BaseArquivo> partes = base.Partes();
    const std::optional<Field> qualParte = partes.size() > 1
        ? std::optional<Field>(linhas.FieldByName(QStringLiteral("PARTE")))
        : std::nullopt;
    int nomeadas = 0;
    // The base's amount of each row the file may have reported one for, and the rows named
    // already (their amount is not compared again).
    QHash<QString, LinhaComValor> valoresDaBase;
    QSet<QString> nomeadasAgora;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const BaseArquivo& parte = partes.at(qualParte ? size_t(qualParte->AsInteger()) : 0);
        const BaseArquivo::Colunas& colunas = parte.Base();
        const QString tabela = parte.Tabela();
        const QString esta = chave.AsString().trimmed();
        // A row with no date, amount or entity is named even when the file sent it: no month's
        // file can send it whole.
        QStringList vazias;
        if (colunas.data && data.IsNull())
            vazias << QStringLiteral("a data (%1) está vazia e a linha não cai em mês nenhum")
                          .arg(semApelido(parte.Data()));
        if (colunas.valor && valor.IsNull())
            vazias << QStringLiteral("o valor (%1) está vazio").arg(semApelido(parte.Valor()));
        if (colunas.entidade && entidade.IsNull())
            vazias << QStringLiteral("a entidade (%1) está vazia ou não existe")
                          .arg(semApelido(parte.Entidade()));
        const QString enviadaComo = parte.ChaveEnviada(esta);
        const bool enviada = chavesEnviadas.contains(enviadaComo);
        if (colunas.valor && !valor.IsNull()) {
            LinhaComValor& comValor = valoresDaBase[enviadaComo];
            comValor.parte = &parte;
            comValor.chave = esta;
            comValor.valor += valor.Value().toDouble();
        }
        if (enviada && vazias.isEmpty())
            continue;
        nomeadasAgora.insert(enviadaComo);
        QStringList porque = vazias;
        int n = 0;
        for (const ConsultaDaBase& consulta : colunas.consultas) {
            if (!consulta.coluna)
                continue;
            ++n;
            const int falta = linhas.FieldByName(QStringLiteral("FALTA%1").arg(n)).AsInteger();
            const QString referencia = semApelido(QString::fromLatin1(consulta.coluna));
            if (falta == 2)
                porque << QStringLiteral("a referência %1 está vazia").arg(referencia);
            else if (falta == 1)
                porque << QStringLiteral("o valor de %1 não existe em %2")
                              .arg(referencia, QString::fromLatin1(consulta.tabela));
        }
        if (porque.isEmpty())
            porque << QStringLiteral("um cadastro ou indicador que o arquivo lê a deixou de fora");
        QString linha = QStringLiteral("A linha de %1 de chave \"%2\"").arg(tabela, esta);
        QStringList detalhes;
        if (colunas.data && !data.IsNull())
            detalhes << QStringLiteral("data ") + data.AsString();
        if (colunas.valor && !valor.IsNull())
            detalhes << QStringLiteral("valor ") + valorLegivel(valor.Value().toDouble());
        if (!detalhes.isEmpty())
            linha += QStringLiteral(" (") + detalhes.join(QStringLiteral(", ")) + u')';
        linha += enviada ? QStringLiteral(" foi enviada no arquivo %1 incompleta: %2.")
                         : QStringLiteral(" devia estar no arquivo %1 e não foi enviada: %2.");
        const OrigemCampos origem { QStringLiteral("linha de %1 de chave %2").arg(tabela, esta),
            Onde(*parte.OndeCorrigir()) };
        gera.Log(arquivo, enviada ? QStringLiteral("Linha incompleta") : QStringLiteral("Linha não enviada"),
            linha.arg(arquivo, porque.join(QStringLiteral("; "))), origem,
            QStringLiteral("preencha ou corrija o que falta e gere o arquivo novamente."), 0);
        ++nomeadas;
    }
    nomeadas += CompararValores(gera, arquivo, valoresDaBase, nomeadasAgora);
    return nomeadas;
}

} // namespace sicom
