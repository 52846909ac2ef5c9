#pragma once

// The whole-remittance tests' routines and hooks: every routine the file libraries register, and
// only those, with the checks and the analysis in the run's hooks, as the program makes a run.

#include "account_files/RotinasContas.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/Analise.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RotinasArquivos.h"
#include "generation/VerificacoesGeracao.h"
#include "planning_files/RotinasPlanejamento.h"

namespace sicom::test {

inline void RegistrarComoOPrograma()
{
    RestaurarRotinasArquivos();
    RegistrarRotinasPlanejamento();
    RegistrarRotinasExecucao();
    RegistrarRotinasContas();
    InstalarVerificacoesEAjustes(GanchosPadrao());
    InstalarAnalise(GanchosPadrao());
}

// Back to the routines and hooks a test program starts with.
inline void DesfazerRegistroDoPrograma()
{
    GanchosPadrao() = GanchosGeracao();
    RestaurarRotinasArquivos();
}

} // namespace sicom::test
