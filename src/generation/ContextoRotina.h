#pragma once

#include "generation/EscolhasGeracao.h"

namespace sicom {

namespace fb {
class Transaction;
}

class EstadoGeracao;
class TExecucaoGeracao;
class TGeraSicom;

// What a file routine is given: the run's writer, error log and validators, the run state, the
// user's choices and the transaction every file of the remittance reads in. A routine reaches
// nothing else, so a test builds one directly over its own database.
class ContextoRotina
{
public:
    ContextoRotina(TGeraSicom& gera, const EscolhasGeracao& escolhas, fb::Transaction& leitura,
        TExecucaoGeracao* execucao = nullptr)
        : m_gera(gera)
        , m_escolhas(escolhas)
        , m_leitura(leitura)
        , m_execucao(execucao)
    {
    }

    TGeraSicom& Gera() const { return m_gera; }
    EstadoGeracao& Estado() const;
    const EscolhasGeracao& Escolhas() const { return m_escolhas; }
    fb::Transaction& Leitura() const { return m_leitura; }
    // The run that calls the routine (placeholders of law documents register there); none
    // when a test calls the routine by itself.
    TExecucaoGeracao* Execucao() const { return m_execucao; }

private:
    TGeraSicom& m_gera;
    const EscolhasGeracao& m_escolhas;
    fb::Transaction& m_leitura;
    TExecucaoGeracao* m_execucao;
};

// A file routine: writes one SICOM text file of the run (ANEXO_I_IDE, ANEXO_II_REC...).
using PonteiroRotinaArquivo = void (*)(ContextoRotina&);

} // namespace sicom
