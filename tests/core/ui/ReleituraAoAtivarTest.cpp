// A window activated again reads anew the stored lists its grids show, once the program waits for
// the user: never in the middle of what the window does, never over a row being edited.

#include "common/TestDatabase.h"
#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/ui/GORVDBGridConsulta.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace SICOM_UNITY_ID {

using namespace sicom;
using sicom::test::TestDatabase;

namespace {

const char* const kDdl = "CREATE TABLE LISTA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));";

// Until the program waits for the user (its event loop about to sleep).
void AteOcioso()
{
    QEventLoop ocioso;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &ocioso,
        &QEventLoop::quit);
    ocioso.exec();
}

// Another window (a message the window shows) comes up and goes: the window is active again.
bool OutraJanelaEVolta(QWidget& janela)
{
    QDialog mensagem;
    mensagem.setWindowModality(Qt::ApplicationModal);
    mensagem.show();
    const bool foi = QTest::qWaitForWindowActive(&mensagem);
    mensagem.close();
    janela.activateWindow();
    return foi && QTest::qWaitForWindowActive(&janela);
}

class ReleituraAoAtivar : public ::testing::Test
{
protected:
    ReleituraAoAtivar()
        : banco(TestDatabase::Schema::None, QString::fromLatin1(kDdl))
        , dados(banco.Dm().Conexao, QStringLiteral("Lista"),
              QStringLiteral("SELECT ID, NOME FROM LISTA ORDER BY ID"))
    {
    }

    void SetUp() override
    {
        banco.Execute(QStringLiteral("INSERT INTO LISTA (ID, NOME) VALUES (1, 'PRIMEIRA')"));
        banco.Execute(QStringLiteral("INSERT INTO LISTA (ID, NOME) VALUES (2, 'SEGUNDA')"));
        dados.Open();
        dados.SetRecNo(2);
        grade = new TGORVDBGridConsulta(&janela);
        grade->SetDataSet(&dados);
        (new QVBoxLayout(&janela))->addWidget(grade);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        AteOcioso(); // its first activation follows its opening: nothing read
        outra.Open(banco.Params());
    }

    // The other workstation changes the second row's name.
    void Mudar(const QString& nome)
    {
        fb::Transaction transacao(outra);
        fb::ExecuteSql(transacao, QStringLiteral("UPDATE LISTA SET NOME = ? WHERE ID = 2"), { nome });
        transacao.Commit();
    }

    QString Mostrado() const
    {
        return grade->model()->data(grade->model()->index(grade->currentIndex().row(), 1)).toString();
    }

    TestDatabase banco;
    SqlDataSet dados;
    QDialog janela;
    TGORVDBGridConsulta* grade = nullptr;
    fb::Connection outra;
};

TEST_F(ReleituraAoAtivar, LidaQuandoOProgramaEsperaOUsuarioNaLinhaMostrada)
{
    ASSERT_EQ(Mostrado(), QStringLiteral("SEGUNDA"));
    Mudar(QStringLiteral("DE OUTRA ESTACAO"));
    ASSERT_TRUE(OutraJanelaEVolta(janela));
    // What a statement's wait does to keep the screen alive, in the middle of the window's work:
    // the list it may be walking is not read under it.
    QCoreApplication::processEvents();
    EXPECT_EQ(Mostrado(), QStringLiteral("SEGUNDA"));
    AteOcioso();
    EXPECT_EQ(Mostrado(), QStringLiteral("DE OUTRA ESTACAO"));
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(dados.RecNo(), 2);
}

TEST_F(ReleituraAoAtivar, LinhaEmEdicaoOuAlteracaoNaoGravadaFicamComoDigitadas)
{
    dados.Edit();
    dados.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("DIGITADA"));
    Mudar(QStringLiteral("DE OUTRA ESTACAO"));
    ASSERT_TRUE(OutraJanelaEVolta(janela));
    AteOcioso();
    EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("DIGITADA"));
    // Posted but not saved: still the window's own.
    dados.Post();
    ASSERT_TRUE(OutraJanelaEVolta(janela));
    AteOcioso();
    EXPECT_EQ(dados.ChangeCount(), 1);
    EXPECT_EQ(Mostrado(), QStringLiteral("DIGITADA"));
}

} // namespace

} // namespace SICOM_UNITY_ID
