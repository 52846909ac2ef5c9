// Every fixed statement the file routines run prepares against the schema the module reads:
// the list is taken from the code itself, so a column renamed in one place is caught here.

#include "generation/MunicipioTeste.h"

#include "account_files/RotinasContas.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/Firebird.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/RotinasArquivos.h"
#include "planning_files/RotinasPlanejamento.h"

using namespace sicom;

namespace {

class ConsultasRegistradas : public test::MunicipioFixture
{
protected:
    void SetUp() override { Preparar(Anexo::II); }
};

TEST_F(ConsultasRegistradas, TodasPreparamContraOEsquema)
{
    // Registering the routines links every file library into this program.
    RegistrarRotinasPlanejamento();
    RegistrarRotinasExecucao();
    RegistrarRotinasContas();
    const QVector<const SqlRegistrado*>& consultas = SqlsRegistrados();
    ASSERT_GE(consultas.size(), 7);
    fb::Transaction transacao(DM->Conexao.Handle());
    for (const SqlRegistrado* consulta : consultas) {
        SCOPED_TRACE(consulta->Origem().toStdString());
        try {
            fb::Statement comando(transacao, consulta->Texto());
            EXPECT_GT(comando.OutputFields().size() + (comando.ReturnsRows() ? 0 : 1), 0);
        } catch (const fb::FbError& erro) {
            ADD_FAILURE() << erro.what() << "\n" << consulta->Texto().toStdString();
        }
    }
    RestaurarRotinasArquivos();
}

} // namespace
