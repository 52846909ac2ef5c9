/*
 * Runs a query prepared once on the routine's read connection and holds its rows in a
 * ClientDataSet: read whole (Abrir), handed over block by block (AbrirEmBlocos), or freed in parts
 * (Liberar). ConsultaPorChave reads its query once. It maps each row's key text to the run of
 * consecutive record numbers that carry that key. Da then jumps there with SetRecNo, and
 * Fim/Proxima count down that run. Every long loop calls LeituraEmAndamento, so the window stays
 * live and "Fechar" can stop the read.
 */
#include "generation/Consulta.h"

#include "core/data/Statement.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"

#include <optional>
#include <stdexcept>

namespace sicom {

Consulta::Consulta(ContextoRotina& contexto, const QString& sql)
    : m_contexto(contexto)
    , m_sql(sql)
    , m_dados(QStringLiteral("Consulta"))
{
    m_comando = std::make_unique<fb::Statement>(m_contexto.Leitura(), m_sql);
    // The result's fields exist before the first run, so columns can be resolved up front.
    m_dados.SetData(m_comando->OutputFields(), {});
}

Consulta::~Consulta() = default;

Consulta& Consulta::Abrir(const QVariantList& parametros)
{
    m_contexto.Gera().EcoConsulta(m_sql, parametros);
    m_comando->SetParams(parametros);
    // A long result keeps the window live while it is read, and "Fechar" stops it there.
    TGeraSicom& gera = m_contexto.Gera();
    m_comando->Fetch(m_contexto.Leitura(), m_dados, [&gera] { gera.LeituraEmAndamento(); });
    m_dados.First();
    return *this;
}

void Consulta::AbrirEmBlocos(
    const QVariantList& parametros, int linhasPorBloco, const std::function<void()>& porBloco)
{
    m_contexto.Gera().EcoConsulta(m_sql, parametros);
    m_comando->SetParams(parametros);
    TGeraSicom& gera = m_contexto.Gera();
    const QVector<FieldDef> campos = m_comando->OutputFields();
    QList<ClientDataSet::Row> bloco;
    // The dataset's rows are replaced by the block alone while porBloco runs. Resetting bloco
    // makes the next block start empty, whatever state the move left it in.
    const auto entregar = [&] {
        m_dados.SetData(campos, std::move(bloco));
        bloco = {};
        porBloco();
    };
    qint64 lidas = 0;
    m_comando->FetchEach(m_contexto.Leitura(), [&](ClientDataSet::Row&& linha) {
        bloco.append(std::move(linha));
        // True every 256 rows (256, 512, …), so the window is served without a call on every row.
        if ((++lidas & 0xFF) == 0)
            gera.LeituraEmAndamento();
        if (bloco.size() >= linhasPorBloco)
            entregar();
    });
    // The last, partial block: 1000 rows in blocks of 400 give 400, 400, then 200 here.
    if (!bloco.isEmpty())
        entregar();
    // Leaves the fields but no rows, so the last block is not kept after return and resolved
    // columns stay valid.
    m_dados.SetData(campos, {});
}

void Consulta::Liberar()
{
    // Rows of a few columns each: a part is freed in about a millisecond.
    constexpr int LinhasPorParte = 2048;
    TGeraSicom& gera = m_contexto.Gera();
    m_dados.EmptyDataSet(LinhasPorParte, [&gera] { gera.LeituraEmAndamento(); });
}

Field Consulta::Coluna(const QString& nome)
{
    return m_dados.FieldByName(nome);
}

namespace {

// The key's values as one text; a null part gives no key.
std::optional<QString> textoChave(const QVariantList& valores)
{
    QString texto;
    for (const QVariant& valor : valores) {
        if (valor.isNull())
            return std::nullopt;
        texto += valor.toString();
        // A separator after each part keeps ("1","23") and ("12","3") apart as different texts.
        texto += QChar(0x1F);
    }
    return texto;
}

} // namespace

ConsultaPorChave::ConsultaPorChave(
    ContextoRotina& contexto, const QString& sql, const QStringList& colunasChave)
    : m_consulta(contexto, sql)
    , m_colunas(colunasChave)
{
}

void ConsultaPorChave::Abrir(
    const QVariantList& parametros, const std::function<void(ClientDataSet&)>& preparar)
{
    m_consulta.Abrir(parametros);
    Indexar(preparar);
}

void ConsultaPorChave::AbrirCom(
    QList<ClientDataSet::Row> linhas, const std::function<void(ClientDataSet&)>& preparar)
{
    ClientDataSet& dados = m_consulta.Dados();
    const QVector<FieldDef> campos = dados.FieldDefs();
    dados.SetData(campos, std::move(linhas));
    dados.First();
    Indexar(preparar);
}

void ConsultaPorChave::Indexar(const std::function<void(ClientDataSet&)>& preparar)
{
    if (preparar) {
        preparar(m_consulta.Dados());
        // Preparar may move the cursor, so indexing starts again from the first row.
        m_consulta.Primeira();
    }
    m_indice.clear();
    m_restantes = m_quantidade = 0;
    QVector<Field> chave;
    for (const QString& coluna : m_colunas)
        chave << m_consulta.Coluna(coluna);
    ClientDataSet& dados = m_consulta.Dados();
    TGeraSicom& gera = m_consulta.Contexto().Gera();
    QVariantList valores;
    // recNo counts from 1 alongside the cursor, so a range's Primeira can be handed to SetRecNo.
    for (int recNo = 1; !dados.Eof(); dados.Next(), ++recNo) {
        // Tens of thousands of keys put together: the window is looked at as they go.
        if ((recNo & 0xFF) == 0)
            gera.LeituraEmAndamento();
        valores.clear();
        for (const Field& campo : chave)
            valores << campo.Value();
        const std::optional<QString> texto = textoChave(valores);
        // A row with a null key part is not indexed, so no Da reaches it.
        if (!texto)
            continue;
        Faixa& faixa = m_indice[*texto];
        if (faixa.Quantidade == 0)
            faixa.Primeira = recNo;
        else if (faixa.Primeira + faixa.Quantidade != recNo)
            throw std::logic_error("ConsultaPorChave: a consulta não ordena pela chave primeiro");
        ++faixa.Quantidade;
    }
}

void ConsultaPorChave::Da(const QVariantList& chave)
{
    const std::optional<QString> texto = textoChave(chave);
    const auto achada = texto ? m_indice.constFind(*texto) : m_indice.constEnd();
    // An unknown or null key gives 0: Fim holds at once and the cursor is left where it was.
    m_quantidade = m_restantes = achada == m_indice.constEnd() ? 0 : achada->Quantidade;
    if (m_restantes > 0)
        m_consulta.Dados().SetRecNo(achada->Primeira);
}

void ConsultaPorChave::Proxima()
{
    // Counting down ends the key at its last row, even though the dataset has further rows.
    --m_restantes;
    m_consulta.Proxima();
}

} // namespace sicom
