#include "generation/Consulta.h"

#include "core/data/Firebird.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"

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
    const auto entregar = [&] {
        m_dados.SetData(campos, std::move(bloco));
        bloco = {};
        porBloco();
    };
    qint64 lidas = 0;
    m_comando->FetchEach(m_contexto.Leitura(), [&](ClientDataSet::Row&& linha) {
        bloco.append(std::move(linha));
        if ((++lidas & 0xFF) == 0)
            gera.LeituraEmAndamento();
        if (bloco.size() >= linhasPorBloco)
            entregar();
    });
    if (!bloco.isEmpty())
        entregar();
    m_dados.SetData(campos, {});
}

Field Consulta::Coluna(const QString& nome)
{
    return m_dados.FieldByName(nome);
}

} // namespace sicom
