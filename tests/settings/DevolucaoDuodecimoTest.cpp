/*
 * Exercises the duodecimo-return settings window against a seeded database. Each case opens
 * TFrmConfigDevolucaoDuodecimo, makes a return current, opens its payment or receipt pick window
 * and picks a row. It then checks the dialogs shown, the window's dataset and what reached the
 * tables. SetUpTestSuite installs the refusing triggers once per suite, while SetUp empties and
 * reseeds the tables before every case. The Confirmar cases check that the save is all or nothing,
 * that the CADCLI lock and both blocking triggers come back afterwards, and that a lock which
 * cannot be restored is reported as an error.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UConfigDevolucaoDuodecimo.h"
#include "settings/UPesqArrecExtra.h"
#include "settings/UPesqTransfDuodecimo.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

class DevolucaoDuodecimo : public ConfiguracoesFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Runs the base suite setup before the script, so the triggers are created in the database
        // that setup prepared.
        ConfiguracoesFixture::SetUpTestSuite();
        // The accounting database's blocking triggers refuse every change while they are active;
        // payment 777 is refused by the database whatever the triggers; the journal lock cannot
        // be written back while BLOQNOME says FALHA, nor CADCLI touched at all under SEM UPDATE.
        banco->RunScript(QStringLiteral(
            "SET TERM ^ ;\n"
            "CREATE TRIGGER TU_TRANSFENTIDADE FOR TRANSFENTIDADE ACTIVE BEFORE UPDATE AS BEGIN\n"
            "  EXCEPTION E_FALHA_TESTE;\n"
            "END^\n"
            "CREATE TRIGGER TB_RECEIT_BLOQUEIO_ENTIDADE FOR RECEIT ACTIVE BEFORE UPDATE AS BEGIN\n"
            "  EXCEPTION E_FALHA_TESTE;\n"
            "END^\n"
            "CREATE TRIGGER TRANSFENTIDADE_RECUSA FOR TRANSFENTIDADE ACTIVE BEFORE UPDATE POSITION 5 AS "
            "BEGIN\n"
            "  IF (NEW.IDEXTRAANULADO_MS = 777) THEN EXCEPTION E_FALHA_TESTE;\n"
            "END^\n"
            "CREATE TRIGGER CADCLI_RECUSA FOR CADCLI ACTIVE BEFORE UPDATE AS BEGIN\n"
            "  IF (OLD.BLOQNOME = 'SEM UPDATE' OR (NEW.TRAVA IS NOT NULL AND OLD.BLOQNOME = 'FALHA')) THEN\n"
            "    EXCEPTION E_FALHA_TESTE;\n"
            "END^\n"
            "SET TERM ; ^\n"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // Stops here if the base setup failed fatally, so seeding never runs against an unprepared
        // database.
        if (HasFatalFailure())
            return;
        // Empties every table the cases read or write, so links saved by an earlier case cannot
        // show up in a later one.
        for (const char* tabela :
            { "TRANSFENTIDADE", "RATEIO_PAGAMENTO", "DESPES", "DESDIS", "RECEIT", "RECDIS", "EXTRA" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Fichas 50 and 51 lead to extras 500 and 501, and DESPES maps each payment's PKEMP to a
        // ficha. Payment 105 (PKEMP 2, ficha 51, extra 501 with BALCO 321100001) therefore sits on
        // a 3211 account.
        banco->Execute(QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (50, 1, 'S', 500)"));
        banco->Execute(QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (51, 1, 'S', 501)"));
        const QString extra
            = QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (?, ?, ?, ?)");
        banco->Execute(extra, { 500, 1, "218920101", "REPASSE A CAMARA" });
        banco->Execute(extra, { 501, 1, "321100001", "RESTOS EXTRA" });
        banco->Execute(extra, { 600, 2, "218920101", "DUODECIMO RECEBIDO" });
        banco->Execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA) VALUES (1, 50)"));
        banco->Execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA) VALUES (2, 51)"));
        const QString pagamento = QStringLiteral(
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?)");
        // Payment 101 matches exactly (1000.00 on 1001) and 102 is one cent short. 103 uses bank
        // account 2002, 104 is dated after the return and 105 is on the 3211 account. 777 passes
        // the window's checks but is refused by the database.
        banco->Execute(pagamento, { 101, 1, "1001", 1000.00, QDate(2017, 1, 10) });
        banco->Execute(pagamento, { 102, 1, "1001", 999.99, QDate(2017, 1, 11) });
        banco->Execute(pagamento, { 103, 1, "2002", 5000.00, QDate(2017, 1, 12) });
        banco->Execute(pagamento, { 104, 1, "1001", 2000.00, QDate(2017, 3, 1) }); // after the return
        banco->Execute(pagamento, { 105, 2, "1001", 2000.00, QDate(2017, 1, 9) }); // a 3211 account
        banco->Execute(pagamento, { 777, 1, "1001", 1500.00, QDate(2017, 1, 5) });
        // On the receipt side, ficha 50 of company 2 leads to extra 600, which has the same BALCO
        // as extra 500. Receipt 201 matches 1000.00 on 3003, 202 uses account 4004 and 203 brings
        // only 500.00.
        banco->Execute(QStringLiteral(
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (50, 2, 'S', 600)"));
        const QString receita = QStringLiteral(
            "INSERT INTO RECEIT (NLANC, FICHA, CONTA, VAREC, DTLAN) VALUES (?, 50, ?, ?, ?)");
        banco->Execute(receita, { 201, "3003", 1000.00, QDate(2017, 1, 10) });
        banco->Execute(receita, { 202, "4004", 1000.00, QDate(2017, 1, 11) });
        banco->Execute(receita, { 203, "3003", 500.00, QDate(2017, 1, 12) });
        // Every row moves from entity 1, account 1001, to entity 2, account 3003, on ficha 50. The
        // window lists only the rows with a negative VALOR as returns.
        const QString devolucao
            = QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, CONTAORIGEM, "
                             "ENTIDADEDESTINO, CONTADESTINO, "
                             "FICHADESPESA, VALOR, DTLAN, HISTO, IDEXTRAANULADO_MS, IDEXTRAANULADO_MS2) "
                             "VALUES (?, 1, '1001', 2, '3003', 50, ?, ?, ?, ?, ?)");
        // Return 1 (-1000) has no links and is the one most cases edit. Return 2 already holds
        // payment 101. Return 3 is positive, so it is never listed. Return 4 holds both links and
        // is used by the Delete case.
        banco->Execute(
            devolucao, { 1, -1000.00, QDate(2017, 2, 15), "DEVOLUCAO DE DUODECIMO", QVariant(), QVariant() });
        banco->Execute(devolucao, { 2, -300.00, QDate(2017, 2, 20), "DEVOLUCAO PARCIAL", 101, QVariant() });
        banco->Execute(devolucao, { 3, 5000.00, QDate(2017, 1, 10), "REPASSE", QVariant(), QVariant() });
        banco->Execute(devolucao, { 4, -200.00, QDate(2017, 2, 25), "DEVOLUCAO LIGADA", 101, 201 });
    }

    void TearDown() override
    {
        // janela is a QPointer, so it reads null if the window is already gone, and deleting null
        // does nothing. The window is deleted before the base teardown runs.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // Creates a fresh window for each case and keeps it in janela so TearDown can delete it.
    TFrmConfigDevolucaoDuodecimo& Abrir()
    {
        janela = new TFrmConfigDevolucaoDuodecimo;
        janela->show();
        return *janela;
    }

    // The return's pick window, from the return `devolucao` made current.
    TFrmPesqDevolucao& Pesquisa(TFrmConfigDevolucaoDuodecimo& j, int devolucao, bool pagamentos)
    {
        // Both pick windows work from the current return, so it is located first. EXPECT is used
        // instead of ASSERT because gtest's ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), devolucao));
        TFrmPesqDevolucao* pesquisa = pagamentos ? j.AbrirPagamentos() : j.AbrirRecebimentos();
        EXPECT_NE(pesquisa, nullptr);
        return *pesquisa;
    }

    static QList<int> Candidatos(TFrmPesqDevolucao& pesquisa)
    {
        QList<int> ids;
        // Walks the pick dataset from First to Eof, so the ids keep the order the window shows;
        // the cases compare that order to check the sort.
        for (pesquisa.CdsPesquisa.First(); !pesquisa.CdsPesquisa.Eof(); pesquisa.CdsPesquisa.Next())
            ids << pesquisa.CdsPesquisa.FieldByName(QStringLiteral("ID")).AsInteger();
        return ids;
    }

    static bool Escolher(TFrmPesqDevolucao& pesquisa, int id)
    {
        EXPECT_TRUE(pesquisa.CdsPesquisa.Locate(QStringLiteral("ID"), id));
        // Returns whether the window accepted the pick. When it refuses, the cases expect one
        // dialog and an unchanged link field.
        return pesquisa.Escolher();
    }

    QVariant Valor(const QString& sql) { return banco->Scalar(sql); }

    bool GatilhoAtivo(const QString& nome)
    {
        // COALESCE makes a null RDB$TRIGGER_INACTIVE flag count as active, so only a flag set to
        // nonzero reads as inactive.
        return banco
                   ->Scalar(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE "
                                           "RDB$TRIGGER_NAME = ?"),
                       { nome })
                   .toInt()
            == 0;
    }

    // QPointer lets TearDown and the cases see whether the window has already been destroyed.
    QPointer<TFrmConfigDevolucaoDuodecimo> janela;
};

TEST_F(DevolucaoDuodecimo, DesativacaoDeGatilhoValeSoDepoisDoCommit)
{
    const QString atualiza = QStringLiteral("UPDATE TRANSFENTIDADE SET HISTO = 'X' WHERE TRANSFENTIDADE = 1");
    // Switched off inside a transaction, the trigger still refuses that transaction's update.
    DM->Conexao.StartTransaction();
    // The update is still refused even though the same transaction has just marked the trigger
    // inactive. The rollback then leaves the trigger active.
    DM->Conexao.ExecuteDirect(QStringLiteral("ALTER TRIGGER TU_TRANSFENTIDADE INACTIVE"));
    EXPECT_ANY_THROW(DM->Conexao.ExecuteDirect(atualiza));
    DM->Conexao.Rollback();
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
    {
        // Committed on its own first, it no longer fires for a later transaction.
        GuardaGatilho guarda(QStringLiteral("TU_TRANSFENTIDADE"));
        EXPECT_TRUE(guarda.Desativado());
        EXPECT_FALSE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
        // The guard has already committed the deactivation on its own, so the update in this new
        // transaction passes with 1 row. Leaving the block must restore the trigger, which is
        // checked just after.
        GuardaTransacao transacao(DM->Conexao);
        EXPECT_EQ(DM->Conexao.ExecuteDirect(atualiza), 1);
        transacao.Rollback();
    }
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
    EXPECT_ANY_THROW(DM->Conexao.ExecuteDirect(atualiza));
    // A trigger the database does not have is left alone.
    GuardaGatilho ausente(QStringLiteral("GATILHO_INEXISTENTE"));
    // For a name missing from RDB$TRIGGERS the guard reports nothing deactivated, and Restaurar
    // returns an empty QString.
    EXPECT_FALSE(ausente.Desativado());
    EXPECT_EQ(ausente.Restaurar(), QString());
}

TEST_F(DevolucaoDuodecimo, PagamentoPrecisaCobrirADevolucaoNaMesmaConta)
{
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    // Four rows are seeded, but return 3 (VALOR 5000) is not loaded.
    ASSERT_EQ(j.CdsTransfEntidade.RecordCount(), 3); // only the returns
    Capturar(j, QStringLiteral("devolucao_duodecimo"));
    TFrmPesqDevolucao& pesquisa = Pesquisa(j, 1, true);
    EXPECT_EQ(pesquisa.windowTitle(), QStringLiteral("Pesquisar Transferências Realizadas"));
    // Return 1 is dated Feb 15 on account 1001. 104 (Mar 1) is dropped by date and 105 by its 3211
    // account. 103 is still listed despite its other bank account and is refused only when picked.
    // The rest run by DTLAN descending: Jan 12, 11, 10, 5.
    EXPECT_EQ(
        Candidatos(pesquisa), QList<int>({ 103, 102, 101, 777 })); // up to the return's date, latest first
    Capturar(pesquisa, QStringLiteral("devolucao_pagamentos"));

    // 102's 999,99 is below the 1.000,00 returned, and 103's account 2002 differs from CONTAORIGEM
    // 1001. Each refusal shows one dialog, in the order the picks were made.
    EXPECT_FALSE(Escolher(pesquisa, 102));
    EXPECT_FALSE(Escolher(pesquisa, 103));
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("Valor Transferido: 999,99 é menor que Valor Devolvido: 1.000,00")
            + CaudaRecusaDevolucao());
    EXPECT_EQ(dialogos->records[1].text,
        QStringLiteral("Conta Bancária da Transferência: 2002 é diferente que da Devolução: 1001")
            + CaudaRecusaDevolucao());
    EXPECT_TRUE(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).IsNull());
    EXPECT_TRUE(pesquisa.isVisible());

    // An accepted pick may hide or destroy the pick window, so a QPointer watches it instead of
    // relying on the reference.
    QPointer<TFrmPesqDevolucao> aberta(&pesquisa);
    EXPECT_TRUE(Escolher(pesquisa, 101));
    EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
    EXPECT_EQ(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).AsInteger(), 101);
    // The pick changes only the window's dataset; the table keeps null until Confirmar saves.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT IDEXTRAANULADO_MS FROM TRANSFENTIDADE WHERE TRANSFENTIDADE = 1"))
                    .isNull());
}

TEST_F(DevolucaoDuodecimo, RecebimentoPrecisaCobrirOEstornoNaContaDeDestino)
{
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    TFrmPesqDevolucao& pesquisa = Pesquisa(j, 1, false);
    EXPECT_EQ(pesquisa.windowTitle(), QStringLiteral("Pesquisar Receitas Extras Realizadas"));
    // All three receipts (Jan 12, 11, 10) fall before the return's Feb 15 and are listed latest
    // first.
    EXPECT_EQ(Candidatos(pesquisa), QList<int>({ 203, 202, 201 }));
    // 203 brings 500,00 against the 1.000,00 returned, and 202 sits on 4004 while the return's
    // CONTADESTINO is 3003.
    EXPECT_FALSE(Escolher(pesquisa, 203));
    EXPECT_FALSE(Escolher(pesquisa, 202));
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ QStringLiteral("Valor Arrecadado: 500,00 é menor que Valor Estornado: 1.000,00")
                + CaudaRecusaDevolucao(),
            QStringLiteral("Conta Bancária da Arrecadação: 4004 é diferente que do Estorno: 3003")
                + CaudaRecusaDevolucao() }));
    EXPECT_TRUE(Escolher(pesquisa, 201));
    // The receipt link goes into IDEXTRAANULADO_MS2, while the payment link goes into
    // IDEXTRAANULADO_MS.
    EXPECT_EQ(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS2")).AsInteger(), 201);
}

TEST_F(DevolucaoDuodecimo, EscolhaGravaNaDevolucaoDeOndeAPesquisaAbriu)
{
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    TFrmPesqDevolucao& pesquisa = Pesquisa(j, 1, true);
    // The user moves on in the list while the pick window stays open.
    ASSERT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), 2));
    // The cursor is now on return 2, yet the pick must land in return 1, the return that was
    // current when the pick window opened.
    EXPECT_TRUE(Escolher(pesquisa, 101));
    ASSERT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), 1));
    EXPECT_EQ(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).AsInteger(), 101);
    ASSERT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), 2));
    EXPECT_EQ(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).AsInteger(), 101);
    EXPECT_TRUE(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS2")).IsNull());
    // Return 2 already held 101, so a single pending change shows that only return 1 was written.
    EXPECT_EQ(j.CdsTransfEntidade.ChangeCount(), 1);
}

TEST_F(DevolucaoDuodecimo, DeleteApagaSoQuemTemOsDoisVinculos)
{
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    ASSERT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), 2));
    // Return 2 has only the payment link, so Delete leaves it unchanged and records no change.
    QTest::keyClick(j.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).AsInteger(), 101);
    EXPECT_EQ(j.CdsTransfEntidade.ChangeCount(), 0);
    ASSERT_TRUE(j.CdsTransfEntidade.Locate(QStringLiteral("TRANSFENTIDADE"), 4));
    // Return 4 has both links, so Delete clears both in place; the row stays and one change is
    // pending.
    QTest::keyClick(j.DBGrid1, Qt::Key_Delete);
    EXPECT_TRUE(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS")).IsNull());
    EXPECT_TRUE(j.CdsTransfEntidade.FieldByName(QStringLiteral("IDEXTRAANULADO_MS2")).IsNull());
    EXPECT_EQ(j.CdsTransfEntidade.ChangeCount(), 1);
}

TEST_F(DevolucaoDuodecimo, ConfirmarTiraETornaATravaEOsGatilhos)
{
    // The lock date gives the save a lock to lift and then put back.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET TRAVA = '2017-01-31'"));
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    EXPECT_TRUE(Escolher(Pesquisa(j, 1, true), 101));
    EXPECT_TRUE(Escolher(Pesquisa(j, 1, false), 201));
    // Confirmar writes both links while both blocking triggers are active, so success shows the
    // save got past them.
    j.BtnConfirmar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList({ QStringLiteral("Salvo com sucesso!") }));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT IDEXTRAANULADO_MS || '/' || IDEXTRAANULADO_MS2 FROM TRANSFENTIDADE "
                             "WHERE TRANSFENTIDADE = 1"))
            .toString(),
        QStringLiteral("101/201"));
    // After the save the lock is back at its date, both triggers are active again and no
    // transaction is left open.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TRAVA FROM CADCLI")).toDate(), QDate(2017, 1, 31));
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TB_RECEIT_BLOQUEIO_ENTIDADE")));
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

TEST_F(DevolucaoDuodecimo, SemTravaConfirmarNaoMexeEmCadcli)
{
    // CADCLI_RECUSA now refuses any CADCLI update. With TRAVA null the save must still succeed, so
    // it must not write to CADCLI when there is no lock.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET BLOQNOME = 'SEM UPDATE'"));
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    EXPECT_TRUE(Escolher(Pesquisa(j, 1, true), 101));
    j.BtnConfirmar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList({ QStringLiteral("Salvo com sucesso!") }));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TRAVA FROM CADCLI")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT IDEXTRAANULADO_MS FROM TRANSFENTIDADE WHERE TRANSFENTIDADE = 1"))
                  .toInt(),
        101);
}

TEST_F(DevolucaoDuodecimo, GravacaoRecusadaDesfazTudoERestauraTravaEGatilhos)
{
    banco->Execute(QStringLiteral("UPDATE CADCLI SET TRAVA = '2017-01-31'"));
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    // Return 2 with receipt 201 (1000 covers 300, same account 3003) would be accepted by the
    // database. Return 1 with 777 (1500 on 1001, Jan 5) passes the window's checks but is refused
    // by TRANSFENTIDADE_RECUSA.
    EXPECT_TRUE(Escolher(Pesquisa(j, 2, false), 201));
    EXPECT_TRUE(Escolher(Pesquisa(j, 1, true), 777));
    j.BtnConfirmar->click();
    // Exactly one dialog is expected, and on failure all dialog texts are joined into the message
    // to help diagnosis.
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
    EXPECT_FALSE(dialogos->Saw(QStringLiteral("Salvo com sucesso!")));
    // All or nothing: the return that the database accepted is not saved either.
    EXPECT_TRUE(
        Valor(QStringLiteral("SELECT IDEXTRAANULADO_MS2 FROM TRANSFENTIDADE WHERE TRANSFENTIDADE = 2"))
            .isNull());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT IDEXTRAANULADO_MS FROM TRANSFENTIDADE WHERE TRANSFENTIDADE = 1"))
                    .isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TRAVA FROM CADCLI")).toDate(), QDate(2017, 1, 31));
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TB_RECEIT_BLOQUEIO_ENTIDADE")));
    // Both pending changes stay in the dataset, so the user can fix the pick and save again.
    EXPECT_EQ(j.CdsTransfEntidade.ChangeCount(), 2); // kept for another try
}

TEST_F(DevolucaoDuodecimo, TravaQueNaoVoltaEAvisada)
{
    // BLOQNOME FALHA still lets the save clear TRAVA but refuses writing it back, so only the
    // restore step fails.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET TRAVA = '2017-01-31', BLOQNOME = 'FALHA'"));
    TFrmConfigDevolucaoDuodecimo& j = Abrir();
    EXPECT_TRUE(Escolher(Pesquisa(j, 1, true), 101));
    j.BtnConfirmar->click();
    ASSERT_EQ(dialogos->records.size(), 2) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    // The success message comes first. It is followed by an error naming the lock date 31/01/2017,
    // and the triggers are still restored.
    EXPECT_TRUE(dialogos->records[1].text.startsWith(
        QStringLiteral("Não foi possível restaurar a trava do movimento (31/01/2017)")))
        << dialogos->records[1].text.toStdString();
    EXPECT_EQ(dialogos->records[1].icon, MessageIcon::Error);
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TU_TRANSFENTIDADE")));
    EXPECT_TRUE(GatilhoAtivo(QStringLiteral("TB_RECEIT_BLOQUEIO_ENTIDADE")));
}

} // namespace

} // namespace SICOM_UNITY_ID
