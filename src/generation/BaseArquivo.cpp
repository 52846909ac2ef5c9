#include "generation/BaseArquivo.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "generation/GeraSicom.h"
#include "generation/OrigemCampos.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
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

// Whether a row of the base without entity is named in every run of the year (see ComandoDaParte).
bool semEntidadeEmTodaExecucao(const BaseArquivo::Colunas& c)
{
    return c.entidade && (!c.juncaoEntidade || (c.periodo && !c.data));
}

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

QString BaseArquivo::Sql(bool comConsultas) const
{
    if (m_tipo != Tipo::Conferida)
        return QString();
    // Several tables: each one's rows, told apart by PARTE, in the one statement.
    QStringList partes;
    for (size_t i = 0; i < m_partes.size(); ++i)
        partes << ComandoDaParte(m_partes[i].colunas, int(i), m_partes.size() > 1, comConsultas).sql;
    return partes.join(QStringLiteral(" UNION ALL "));
}

BaseArquivo::Comando BaseArquivo::ComandoDaParte(const Colunas& c, int parte, bool varias, bool comConsultas)
{
    // As text, whatever the key's type: the rows are read as they come, without a dataset that
    // would convert each value by its field.
    const QString chave = QStringLiteral("CAST(%1 AS VARCHAR(120))").arg(texto(c.chave));
    const QString valor = c.valor
        ? QStringLiteral("CAST(") + texto(c.valor) + QStringLiteral(" AS DOUBLE PRECISION)")
        : QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
    QString sql = QStringLiteral("SELECT ") + chave + QStringLiteral(" AS CHAVE, ") + valor
        + QStringLiteral(" AS VALOR");
    if (!comConsultas) {
        // What a clean run needs of each row: its key, its amount and whether a column the
        // layout reads the row by is empty (the columns themselves are read when one is).
        QStringList vazias;
        for (const char* coluna : { c.data, c.valor, c.entidade })
            if (coluna)
                vazias << texto(coluna) + QStringLiteral(" IS NULL");
        sql += vazias.isEmpty() ? QStringLiteral(", CAST(0 AS INTEGER) AS VAZIA")
                                : QStringLiteral(", CASE WHEN ") + vazias.join(QStringLiteral(" OR "))
                + QStringLiteral(" THEN 1 ELSE 0 END AS VAZIA");
    } else {
        sql += QStringLiteral(", ") + (c.data ? texto(c.data) : QStringLiteral("CAST(NULL AS DATE)"))
            + QStringLiteral(" AS DATA, ")
            + (c.entidade ? QStringLiteral("CAST(") + texto(c.entidade) + QStringLiteral(" AS VARCHAR(20))")
                          : QStringLiteral("CAST(NULL AS VARCHAR(20))"))
            + QStringLiteral(" AS ENTIDADE");
    }
    // A register asked row by row inside the one statement (an index look-up each), so that
    // a missing row can be named without a join that would drop or repeat the base row.
    int n = 0;
    for (const ConsultaDaBase& consulta : c.consultas) {
        if (!consulta.coluna || !comConsultas)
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
        for (int falta = n + 1; comConsultas && falta <= int(std::tuple_size_v<decltype(c.consultas)>);
             ++falta)
            sql += QStringLiteral(", CAST(0 AS INTEGER) AS FALTA%1").arg(falta);
        sql += QStringLiteral(", CAST(%1 AS INTEGER) AS PARTE").arg(parte);
    }
    sql += QStringLiteral(" FROM ") + texto(c.tabela);
    if (c.juncaoEntidade)
        sql += u' ' + texto(c.juncaoEntidade);
    if (c.juncaoConsultas && comConsultas)
        sql += u' ' + texto(c.juncaoConsultas);

    // Each part's conditions in the order the server tries them: first the cheap tests that pick
    // the part's few rows (the date's range, an empty date or entity), then the entity, then the
    // layout's rule, and a period of its own (a look-up or a sum per row) last. A part of the
    // rows no month takes is mostly a scan: its IS NULL put first leaves the rule's flags and
    // look-ups unread on every other row.
    const QString entidade = texto(c.entidade);
    const QString periodo = c.periodo ? u'(' + texto(c.periodo) + u')'
        : c.data                      ? QStringLiteral("(%1 >= ? AND %1 < ?)").arg(texto(c.data))
                                      : QString();
    const QList<Parametro> doPeriodo { Parametro::Inicio, Parametro::Fim };
    Comando comando;
    QStringList partes;
    // condicoes: the part's own tests, with their parameters; ultima: its test of a period of its
    // own, after the rule (with the period's parameters).
    const auto parteCom = [&](QStringList condicoes, QList<Parametro> parametros, bool comEntidade,
                              const QString& ultima = QString()) {
        if (comEntidade && c.entidade) {
            // A row without entity belongs to no entity's run: every entity's run names it.
            condicoes << QStringLiteral("(%1 = ? OR %1 IS NULL)").arg(entidade);
            parametros << Parametro::Entidade;
        }
        if (c.regra)
            condicoes << u'(' + texto(c.regra) + u')';
        if (!ultima.isEmpty()) {
            condicoes << ultima;
            parametros << doPeriodo;
        }
        partes << sql
                + (condicoes.isEmpty() ? QString()
                                       : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")));
        comando.parametros << parametros;
    };
    if (periodo.isEmpty()) {
        parteCom({}, {}, true);
    } else {
        // The rows of the period, then those without the date the period is read by, which no
        // month can take: named in every run of the year. Each part keeps to what an index of
        // the base table serves (the period's range, the date's IS NULL): a part that compared
        // the amount or a joined entity with NULL would read the whole year's rows in every run.
        if (c.periodo)
            parteCom({}, {}, true, periodo);
        else
            parteCom({ periodo }, doPeriodo, true);
        if (c.data) {
            const QStringList semData { texto(c.data) + QStringLiteral(" IS NULL") };
            if (c.periodo)
                parteCom(semData, {}, true, periodo + QStringLiteral(" IS NOT TRUE"));
            else
                parteCom(semData, {}, true);
        }
        // And the rows without entity of other months: those of the base row's own entity column
        // (that column's index serves them), and those whose period is read through the join that
        // gives the entity too (gone, it leaves the row in no month). An entity read through a
        // join from a row that keeps its own date is named in that month's runs.
        if (semEntidadeEmTodaExecucao(c)) {
            QStringList semEntidade { entidade + QStringLiteral(" IS NULL") };
            if (c.data)
                semEntidade << texto(c.data) + QStringLiteral(" IS NOT NULL");
            parteCom(semEntidade, {}, false, periodo + QStringLiteral(" IS NOT TRUE"));
        }
    }
    comando.sql = partes.join(QStringLiteral(" UNION ALL "));
    return comando;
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
    bool ok = false;
    const int codigo = estado.CodENTIDADE.trimmed().toInt(&ok);
    const QVariant entidade = ok ? QVariant(QString::number(codigo)) : QVariant();
    const auto periodo = PeriodoDaConferencia(estado);
    const QVariant inicio = periodo ? QVariant(periodo->first) : QVariant();
    const QVariant fim = periodo ? QVariant(periodo->second) : QVariant();
    for (size_t i = 0; i < m_partes.size(); ++i)
        for (const Parametro qual :
            ComandoDaParte(m_partes[i].colunas, int(i), m_partes.size() > 1, false).parametros)
            parametros << (qual == Parametro::Entidade ? entidade : qual == Parametro::Inicio ? inicio : fim);
    return parametros;
}

namespace {

// In cents, as the file writes amounts.
qint64 centavos(double valor)
{
    return qRound64(valor * 100.0);
}

// The key of a base row as its table gives it ("1234" of "RECEIT:1234").
QString chaveNaTabela(const QString& enviada, const BaseArquivo& parte, bool qualificada)
{
    return qualificada ? enviada.mid(parte.Tabela().size() + 1) : enviada;
}

// Each row or group of rows the file reported an amount for (a record's rows) against the base's
// amount of those rows: a difference names the rows, the base's amount and the file's. A row of
// another period, without an amount in the base or named already is not compared.
int CompararValores(TGeraSicom& gera, const QString& arquivo, const std::vector<BaseArquivo>& partes)
{
    const ChavesDaBase& chaves = gera.ChavesBase();
    const QHash<QString, TGeraSicom::GrupoBase>& grupos = gera.GruposBase();
    const auto comparavel = [](const TGeraSicom::ChaveBase& chave) {
        return chave.parte >= 0 && chave.valorNaBaseLido && !chave.nomeada;
    };
    // The rows and groups whose amounts differ, named in the order of their keys (a group's keys
    // joined with a blank) so that the log reads the same every run.
    QList<std::pair<QString, bool>> diferentes; // the key, and whether it is a group's
    int vistos = 0;
    chaves.ParaCada([&](const ChavesDaBase::Chave& chave, const TGeraSicom::ChaveBase& linha) {
        if (++vistos % 4096 == 0)
            gera.LeituraEmAndamento(); // the window stays live through a large file's rows
        if (linha.comValor && comparavel(linha) && centavos(linha.valorNaBase) != centavos(linha.valor))
            diferentes.append({ chave.Texto(), false });
    });
    for (auto grupo = grupos.constBegin(); grupo != grupos.constEnd(); ++grupo) {
        double naBase = 0;
        bool comparar = true;
        for (const QString& chave : grupo->chaves) {
            const TGeraSicom::ChaveBase* linha = chaves.Achar(chave);
            comparar = comparar && linha && comparavel(*linha);
            if (!comparar)
                break;
            naBase += linha->valorNaBase;
        }
        if (comparar && centavos(naBase) != centavos(grupo->valor))
            diferentes.append({ grupo.key(), true });
    }
    std::sort(diferentes.begin(), diferentes.end());
    const bool qualificada = partes.size() > 1;
    for (const auto& [diferente, deGrupo] : std::as_const(diferentes)) {
        const auto grupo = grupos.constFind(diferente);
        const QStringList doGrupo = deGrupo ? grupo->chaves : QStringList { diferente };
        double naBase = 0;
        const BaseArquivo* primeira = nullptr;
        QStringList chavesNaTabela;
        for (const QString& chave : doGrupo) {
            const TGeraSicom::ChaveBase& linha = *chaves.Achar(chave);
            const BaseArquivo& parte = partes.at(size_t(linha.parte));
            primeira = primeira ? primeira : &parte;
            naBase += linha.valorNaBase;
            chavesNaTabela << chaveNaTabela(chave, parte, qualificada);
        }
        const double enviado = deGrupo ? grupo->valor : chaves.Achar(diferente)->valor;
        const BaseArquivo& parte = *primeira;
        const QString tabela = parte.Tabela();
        const QString chavesTexto = chavesNaTabela.join(QStringLiteral(", "));
        const QString linha = chavesNaTabela.size() == 1
            ? QStringLiteral(
                "A linha de %1 de chave \"%2\" foi enviada no arquivo %3 com o valor %4, mas o seu "
                "valor (%5) na base é %6.")
            : QStringLiteral(
                "As linhas de %1 de chaves \"%2\" foram enviadas no arquivo %3 com o valor %4, mas "
                "a soma dos seus valores (%5) na base é %6.");
        const OrigemCampos origem { QStringLiteral("linha de %1 de chave %2").arg(tabela, chavesTexto),
            Onde(*parte.OndeCorrigir()) };
        gera.Log(arquivo, QStringLiteral("Valor divergente"),
            linha.arg(tabela, chavesTexto, arquivo, valorLegivel(enviado), semApelido(parte.Valor()),
                valorLegivel(naBase)),
            origem,
            QStringLiteral("confira o valor e os cadastros que o arquivo lê e gere o arquivo novamente."), 0);
    }
    return int(diferentes.size());
}

// The keys the file reported that are not among its base rows of this run (a row of another
// period or entity, of a kind the layout leaves out, or that exists in no row), each named as an
// error of the file: the base's statement read every row of the run, so no row is asked again.
int NomearForaDaBase(TGeraSicom& gera, const QString& arquivo, const std::vector<BaseArquivo>& partes)
{
    QStringList fora;
    int vistas = 0;
    gera.ChavesBase().ParaCada([&](const ChavesDaBase::Chave& chave, const TGeraSicom::ChaveBase& linha) {
        if (++vistas % 4096 == 0)
            gera.LeituraEmAndamento(); // the window stays live through a large file's keys
        if (linha.parte < 0)
            fora << chave.Texto();
    });
    if (fora.isEmpty())
        return 0;
    fora.sort(); // the log reads the same every run
    const auto periodo = PeriodoDaConferencia(gera.Estado());
    for (const QString& enviada : std::as_const(fora)) {
        // A base of several tables: the key says its table ("RECEIT:1234").
        const BaseArquivo* parte = &partes.front();
        QString chave = enviada;
        for (const BaseArquivo& candidata : partes)
            if (partes.size() > 1 && enviada.startsWith(candidata.Tabela() + u':')) {
                parte = &candidata;
                chave = enviada.mid(candidata.Tabela().size() + 1);
            }
        const QString tabela = parte->Tabela();
        QStringList desta;
        if (periodo && (parte->Base().data || parte->Base().periodo))
            desta << QStringLiteral("período de %1 a %2")
                         .arg(periodo->first.toString(QStringLiteral("dd/MM/yyyy")),
                             periodo->second.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        if (parte->Base().entidade)
            desta << QStringLiteral("entidade %1").arg(gera.Estado().CodENTIDADE.trimmed());
        const QString execucao = desta.isEmpty()
            ? QStringLiteral("nesta remessa")
            : QStringLiteral("nesta remessa (%1)").arg(desta.join(QStringLiteral(", ")));
        const OrigemCampos origem { QStringLiteral("linha de %1 de chave %2").arg(tabela, chave),
            Onde(*parte->OndeCorrigir()) };
        gera.Log(arquivo, QStringLiteral("Linha fora da base"),
            QStringLiteral("A linha de %1 de chave \"%2\" foi enviada no arquivo %3, mas não está entre as "
                           "linhas que o arquivo devia enviar %4: é de outro período ou de outra entidade, "
                           "de um tipo que o arquivo não leva, ou não existe.")
                .arg(tabela, chave, arquivo, execucao),
            origem,
            QStringLiteral("confira a data, a entidade e o tipo da linha e gere o arquivo novamente."), 0);
    }
    return int(fora.size());
}

} // namespace

int ConferirBase(TGeraSicom& gera, fb::Transaction& leitura, const QString& codigo, const BaseArquivo& base,
    const QString& arquivo)
{
    if (base.Qual() != BaseArquivo::Tipo::Conferida)
        return 0;
    ChavesDaBase& enviadas = gera.ChavesBase();
    const QSet<QString>& chavesNomeadas = gera.ChavesBaseNomeadas();
    const std::vector<BaseArquivo> partes = base.Partes();
    const auto nulo = [](const QVariant& valor) { return !valor.isValid() || valor.isNull(); };
    // The rows to name: read as they come, a month of the largest table in the memory of the few
    // rows that are named. What the file reported of a row is found once, on its own entry, where
    // the row's amount in the base is kept beside the file's.
    QList<ClientDataSet::Row> aNomear;
    QVector<FieldDef> campos;
    // The rows first by their key, amount and whether a column is empty, without asking the
    // registers why a row would be lost (an index look-up per row); only when some row is to be
    // named is the statement read again whole.
    const auto ler = [&](bool comConsultas) {
        fb::Statement comando(leitura, base.Sql(comConsultas));
        comando.SetParams(base.Parametros(gera.Estado()));
        campos = comando.OutputFields();
        const auto indice = [&](const QString& nome) {
            for (int i = 0; i < campos.size(); ++i)
                if (campos[i].name.compare(nome, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int iChave = indice(QStringLiteral("CHAVE"));
        const int iData = indice(QStringLiteral("DATA"));
        const int iValor = indice(QStringLiteral("VALOR"));
        const int iEntidade = indice(QStringLiteral("ENTIDADE"));
        const int iVazia = indice(QStringLiteral("VAZIA"));
        const int iParte = indice(QStringLiteral("PARTE"));
        aNomear.clear();
        int lidas = 0;
        comando.FetchEach(leitura, [&](ClientDataSet::Row&& linha) {
            if (++lidas % 256 == 0)
                gera.LeituraEmAndamento();
            const int qualParte = iParte >= 0 ? linha[iParte].toInt() : 0;
            const BaseArquivo& parte = partes.at(size_t(qualParte));
            const BaseArquivo::Colunas& colunas = parte.Base();
            const QString enviadaComo = parte.ChaveEnviada(linha[iChave].toString());
            const bool semValor = nulo(linha[iValor]);
            TGeraSicom::ChaveBase* const enviada = enviadas.Achar(enviadaComo);
            if (!comConsultas && enviada) {
                enviada->parte = qualParte;
                if (colunas.valor && !semValor) {
                    enviada->valorNaBase += linha[iValor].toDouble();
                    enviada->valorNaBaseLido = true;
                }
            }
            // A row with no date, amount or entity is named even when the file sent it: no
            // month's file can send it whole.
            const bool vazia = iVazia >= 0 ? linha[iVazia].toInt() != 0
                                           : (colunas.data && nulo(linha[iData]))
                    || (colunas.valor && semValor) || (colunas.entidade && nulo(linha[iEntidade]));
            if (vazia || (!enviada && !chavesNomeadas.contains(enviadaComo)))
                aNomear.append(std::move(linha));
        });
    };
    ler(false);
    if (aNomear.isEmpty())
        return CompararValores(gera, arquivo, partes) + NomearForaDaBase(gera, arquivo, partes);
    ler(true);

    ClientDataSet linhas(QStringLiteral("CdsConferencia") + codigo);
    linhas.SetData(campos, std::move(aNomear));
    const Field chave = linhas.FieldByName(QStringLiteral("CHAVE"));
    const Field data = linhas.FieldByName(QStringLiteral("DATA"));
    const Field valor = linhas.FieldByName(QStringLiteral("VALOR"));
    const Field entidade = linhas.FieldByName(QStringLiteral("ENTIDADE"));
    const std::optional<Field> qualParte = partes.size() > 1
        ? std::optional<Field>(linhas.FieldByName(QStringLiteral("PARTE")))
        : std::nullopt;
    int nomeadas = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const BaseArquivo& parte = partes.at(qualParte ? size_t(qualParte->AsInteger()) : 0);
        const BaseArquivo::Colunas& colunas = parte.Base();
        const QString tabela = parte.Tabela();
        const QString esta = chave.AsString().trimmed();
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
        // Named once: its amount is not compared again.
        TGeraSicom::ChaveBase* const noArquivo = enviadas.Achar(enviadaComo);
        if (noArquivo)
            noArquivo->nomeada = true;
        const bool enviada = noArquivo || chavesNomeadas.contains(enviadaComo);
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
    nomeadas += CompararValores(gera, arquivo, partes);
    nomeadas += NomearForaDaBase(gera, arquivo, partes);
    return nomeadas;
}

} // namespace sicom
