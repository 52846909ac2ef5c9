/*
 * Builds the funding-source picker on TJanelaEscolha. The search type picks the title and the
 * query. For especificações, a comma-separated criterion becomes an IN list with one bound
 * parameter per code. Consulta and Parametros both start from CodigosDaLista, so the marks and the
 * values match in count and order.
 */
#include "settings/UPesqFonteRecurso.h"

#include "core/base/SqlRegistrado.h"

namespace sicom {

namespace {

SICOM_SQL(SqlGruposDeFonte, "SELECT FonGrupo as Codigo, FonGrupoDesc as Descricao FROM FONGRUPO ");
SICOM_SQL(SqlEspecificacoesDeFonte, "SELECT FonCodigo as Codigo, FonCodigoDesc as Descricao FROM FONCODIGO ");

QString Titulo(const QString& tipo)
{
    return tipo == u"FONGRUPO" ? QStringLiteral("Pesquisa Fonte de Recurso - Grupo")
                               : QStringLiteral("Pesquisa Fonte de Recurso - Especificação");
}

// Any type other than FONGRUPO counts as an especificação. For example, "'01', '02'" adds "WHERE
// FonCodigo IN ( ?, ? ) ", while a blank criterion lists every row.
QString Consulta(const QString& tipo, const QString& criterio)
{
    if (tipo == u"FONGRUPO")
        return SqlGruposDeFonte;
    QString sql = SqlEspecificacoesDeFonte;
    const QStringList codigos = CodigosDaLista(criterio);
    if (!codigos.isEmpty())
        sql += QStringLiteral("WHERE FonCodigo IN ( %1 ) ").arg(Marcas(int(codigos.size())));
    return sql;
}

QVariantList Parametros(const QString& tipo, const QString& criterio)
{
    QVariantList valores;
    if (tipo != u"FONGRUPO")
        for (const QString& codigo : CodigosDaLista(criterio))
            valores << codigo;
    return valores;
}

} // namespace

QStringList CodigosDaLista(const QString& lista)
{
    QStringList codigos;
    // Quotes are removed and empty pieces dropped, so "'1', ,2," gives ["1", "2"].
    for (QString codigo : lista.split(u',')) {
        codigo.remove(u'\'');
        codigo = codigo.trimmed();
        if (!codigo.isEmpty())
            codigos << codigo;
    }
    return codigos;
}

// Both callers pass a non-empty count; zero would yield an empty string.
QString Marcas(int n)
{
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

TFrmPesqFonteRecurso::TFrmPesqFonteRecurso(
    QWidget* parent, const QString& vsTipoPesquisa, const QString& vsCriterio)
    : TJanelaEscolha(parent, Titulo(vsTipoPesquisa), Consulta(vsTipoPesquisa, vsCriterio),
        { { QStringLiteral("CODIGO"), QStringLiteral("Código") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") } },
        Parametros(vsTipoPesquisa, vsCriterio))
{
    setObjectName(QStringLiteral("FrmPesqFonteRecurso"));
}

// Returns an empty string when nothing is loaded or no row exists; otherwise the current row's
// CODIGO, trimmed.
QString TFrmPesqFonteRecurso::Codigo() const
{
    if (!Lista->Active() || Lista->IsEmpty())
        return QString();
    return Lista->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
}

} // namespace sicom
