/*
 * Caches the court's reference files for a run: folder-and-name to path, path to whole dataset,
 * path to the set of its Codigo values, and an organ with its municipality to its organ type. Each
 * cache is filled on the first question and then answered from memory until Limpar empties them
 * all. Tabela and ContemCodigo both resolve the path through Caminho first. The free functions
 * reduce a stored field value and a typed text to one comparable text, numbers by value and text
 * without trailing blanks, and CampoIgualA compares the two.
 */
#include "generation/TabelasReferenciaTce.h"

#include "core/base/ArquivosAuxiliares.h"

#include <cmath>

namespace sicom {

namespace {

// Only these four types compare by value; every other type, dates included, compares as text.
bool ehNumerico(FieldType tipo)
{
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
}

// Only trailing spaces go; leading spaces and other blank characters stay.
QString semBrancosFinais(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

// Seventeen significant digits keep distinct doubles distinct, while "1", "1.0" and "1,00" all
// give "1".
QString numeroCanonico(double numero)
{
    return QString::number(numero, 'g', 17);
}

} // namespace

QString FormaComparavel(const FieldDef& campo, const QString& valor)
{
    if (ehNumerico(campo.type)) {
        bool ok = false;
        // A comma is taken as the decimal point: " 12,5 " gives 12.5 and then "12.5".
        const double numero = valor.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? numeroCanonico(numero) : QStringLiteral("\x01") + valor; // never equal to a number
    }
    return semBrancosFinais(valor);
}

QString FormaComparavel(const FieldDef& campo, const QVariant& valor)
{
    if (valor.isNull())
        return QStringLiteral("\x02"); // null equals nothing
    if (ehNumerico(campo.type)) {
        // A Numeric value is read as an integer count of units of ten to the minus scale: 12345
        // with scale 2 gives 123.45.
        if (campo.type == FieldType::Numeric)
            return numeroCanonico(double(valor.toLongLong()) / std::pow(10.0, campo.scale));
        return numeroCanonico(valor.toDouble());
    }
    return semBrancosFinais(valor.toString());
}

bool CampoIgualA(const ClientDataSet& dados, const ClientDataSet::Row& linha, int campo, const QString& valor)
{
    const FieldDef& def = dados.FieldDefs().at(campo);
    // Both sides go through the same field definition, so the field's type picks the rule for
    // both.
    return FormaComparavel(def, linha.at(campo)) == FormaComparavel(def, valor);
}

void TabelasReferenciaTce::Limpar()
{
    m_caminhos.clear();
    m_codigos.clear();
    m_tiposOrgao.clear();
    m_tabelas.clear();
}

const QString& TabelasReferenciaTce::Caminho(const QString& pasta, const QString& nomeArquivo)
{
    // The NUL between the parts keeps ("ab", "c") and ("a", "bc") apart.
    const QString chave = pasta + QChar(0) + nomeArquivo;
    auto achado = m_caminhos.constFind(chave);
    if (achado == m_caminhos.constEnd())
        achado = m_caminhos.insert(chave, LocalizarArquivoSemCaixa(pasta, nomeArquivo));
    // The reference points into m_caminhos; Tabela and ContemCodigo use it before any further call
    // to Caminho.
    return *achado;
}

ClientDataSet& TabelasReferenciaTce::Tabela(const QString& pasta, const QString& nomeArquivo)
{
    const QString& caminho = Caminho(pasta, nomeArquivo);
    auto encontrada = m_tabelas.find(caminho);
    if (encontrada == m_tabelas.end()) {
        auto tabela = std::make_shared<ClientDataSet>(nomeArquivo);
        // If loading throws, nothing is inserted, so the next call tries the file again.
        tabela->LoadFromFile(caminho);
        encontrada = m_tabelas.insert(caminho, tabela);
    }
    // The dataset sits behind a shared pointer, so the reference returned stays valid when
    // m_tabelas grows.
    return **encontrada;
}

QString TabelasReferenciaTce::TipoOrgao(
    const QString& pasta, const QString& nomeArquivo, const QString& orgao, const QString& municipio)
{
    const QString chave = pasta + QChar(0) + nomeArquivo + QChar(0) + orgao + QChar(0) + municipio;
    const auto achado = m_tiposOrgao.constFind(chave);
    if (achado != m_tiposOrgao.constEnd())
        return *achado;
    ClientDataSet& tipos = Tabela(pasta, nomeArquivo);
    const int campoOrgao = tipos.FieldByName(QStringLiteral("CodOrgao")).Index();
    const int campoMunicipio = tipos.FieldByName(QStringLiteral("CodMunicipio")).Index();
    const int campoTipo = tipos.FieldByName(QStringLiteral("CodTipoOrgao")).Index();
    QString tipo;
    // The dataset is shared through Tabela, so any filter another caller left on is turned off
    // first and the scan sees every row.
    tipos.SetFiltered(false);
    for (int i = 0; i < tipos.RecordCount(); ++i) {
        const ClientDataSet::Row& linha = tipos.VisibleRow(i);
        // The first matching row wins; matching follows CampoIgualA, so on a numeric field "01"
        // matches 1.
        if (CampoIgualA(tipos, linha, campoOrgao, orgao)
            && CampoIgualA(tipos, linha, campoMunicipio, municipio)) {
            tipo = linha.at(campoTipo).toString();
            break;
        }
    }
    // An empty answer is cached as well, so an organ the file does not list is not scanned for
    // again.
    m_tiposOrgao.insert(chave, tipo);
    return tipo;
}

bool TabelasReferenciaTce::ContemCodigo(
    const QString& pasta, const QString& nomeArquivo, const QString& codigo)
{
    const QString& caminho = Caminho(pasta, nomeArquivo);
    auto encontrados = m_codigos.find(caminho);
    if (encontrados == m_codigos.end()) {
        // A local dataset: only the set of codes is kept, not the table.
        ClientDataSet tabela(nomeArquivo);
        tabela.LoadFromFile(caminho);
        QSet<QString> codigos;
        Field campo = tabela.FieldByName(QStringLiteral("Codigo"));
        for (tabela.First(); !tabela.Eof(); tabela.Next())
            codigos.insert(campo.AsString());
        encontrados = m_codigos.insert(caminho, codigos);
    }
    return encontrados->contains(codigo);
}

} // namespace sicom
