#pragma once

// The settings fixture with a second embedded database standing for the previous year: the
// year's database is reached as ".../GORV2017.FDB" and the previous one as ".../GORV2016.FDB"
// (links to the two test databases), so the windows find it the way they find it in use.

#include "settings/ConfiguracoesFixture.h"

namespace sicom::test {

class TransicaoFixture : public ConfiguracoesFixture
{
protected:
    static void SetUpTestSuite()
    {
        banco = new TestDatabase(TestDatabase::Schema::Full,
            QStringLiteral(
                "CREATE EXCEPTION E_FALHA_TESTE 'falha de teste';\n"
                "SET TERM ^ ;\n"
                "CREATE TRIGGER RESPONSAVEIS_FALHA FOR RESPONSAVEIS ACTIVE BEFORE INSERT OR UPDATE AS\n"
                "BEGIN\n"
                "  IF (NEW.NOME = 'FALHA') THEN EXCEPTION E_FALHA_TESTE;\n"
                "END^\n"
                "CREATE TRIGGER DESCON_FALHA FOR DESCON ACTIVE BEFORE UPDATE AS BEGIN\n"
                "  IF (NEW.CLASSPI = '9') THEN EXCEPTION E_FALHA_TESTE;\n"
                "END^\n"
                "SET TERM ; ^\n"));
        TDM* doAno = DM;
        anterior = new TestDatabase(TestDatabase::Schema::Full);
        DM = doAno;
        links = new QTemporaryDir();
        QFile::link(banco->Path(), links->filePath(QStringLiteral("GORV2017.FDB")));
    }
    static void TearDownTestSuite()
    {
        delete anterior;
        anterior = nullptr;
        delete links;
        links = nullptr;
        ConfiguracoesFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        ComAnterior(true);
        ConnectionSettings settings = banco->Settings();
        settings.database = links->filePath(QStringLiteral("GORV2017.FDB"));
        DM->SetConnectionOverride(settings);
        for (TestDatabase* base : { banco, anterior })
            for (const char* tabela : { "RESPONSAVEIS", "DESPES", "DESDIS", "DESCON" })
                base->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        anterior->Execute(QStringLiteral("DELETE FROM TABEMPRESA"));
    }

    // Whether the previous year's database can be found.
    static void ComAnterior(bool presente)
    {
        const QString caminho = links->filePath(QStringLiteral("GORV2016.FDB"));
        QFile::remove(caminho);
        if (presente)
            QFile::link(anterior->Path(), caminho);
    }

    static inline TestDatabase* anterior = nullptr;
    static inline QTemporaryDir* links = nullptr;
};

} // namespace sicom::test
