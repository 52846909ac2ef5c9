#pragma once

#include "core/data/BaseDados.h"
#include "core/data/Transaction.h"
#include "generation/ContextoRotina.h"
#include "generation/EscolhasGeracao.h"

namespace sicom::test {

// A routine context as the run builds one: the engine, the choices and a read-only snapshot of
// the database taken now (a later call sees what the test changed in between).
class ContextoTeste
{
public:
    ContextoTeste(TGeraSicom& gera, TConexao& conexao, const QString& orgao = QString(),
        const QString& unidade = QString())
        : m_transacao(conexao.Handle(), true, 0, fb::Isolation::ReadOnlySnapshot)
        , m_contexto(gera, m_escolhas, m_transacao)
    {
        m_escolhas.Orgao = orgao;
        m_escolhas.Unidade = unidade;
    }

    operator ContextoRotina&() { return m_contexto; }
    ContextoRotina& Contexto() { return m_contexto; }

private:
    EscolhasGeracao m_escolhas;
    fb::Transaction m_transacao;
    ContextoRotina m_contexto;
};

} // namespace sicom::test
