#pragma once

// The settings fixture's database and folders with what the annex reports read besides: entity
// 5, the group 3 of entities 3 and 5, the empty group 4, the client's header data and the
// signature roles of entity 1.

#include "settings/ConfiguracoesFixture.h"

#include "reports/AssinaturaRelatorio.h"

#include <QFile>

#include <initializer_list>
#include <vector>

namespace sicom::test {

class AnexosFixture : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        Esvaziar({ "TABEMPREL", "TABEMPGRUPO" });
        banco->Execute(
            QStringLiteral("UPDATE CADCLI SET CLNT1 = 'PREFEITURA DE CAMPO VERDE', ENDERE = 'RUA UM, 10', "
                           "CGC = '03.000.000/0001-01'"));
        banco->Execute(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (5, 'FUNDO DE PREVIDENCIA')"));
        banco->Execute(
            QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'MARIA CONTADORA', CARGO_CONT = 'ERRADO', "
                           "CARGO_CONTADOR = 'CONTADORA CRC 1234', CPF_CONT = '111.222.333-44', "
                           "NOME_AUTORID = 'JOSE PREFEITO', CARGO_AUTORID = 'PREFEITO', "
                           "CPF_AUTORID = '555.666.777-88' WHERE EMPRESA = 1"));
        banco->Execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'FUNDOS')"));
        banco->Execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (4, 'VAZIO')"));
        banco->Execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 3)"));
        banco->Execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 5)"));
    }

    // Deletes every row of the tables, in the order given.
    void Esvaziar(const std::vector<const char*>& tabelas)
    {
        for (const char* tabela : tabelas)
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

    QString ArquivoAssinatura() const
    {
        return PastaDados() + QLatin1String(ArquivoAssinaturas::NomeArquivo);
    }

    // A row of the store as another workstation would have saved it.
    void GravarAssinatura(const QString& chave, const QString& nomeEsquerda, bool centro = false)
    {
        Assinaturas linha;
        linha[0] = { true, nomeEsquerda, QStringLiteral("CARGO ") + nomeEsquerda, QStringLiteral("123"), 0 };
        linha[1] = { centro, QStringLiteral("CENTRO"), QString(), QString(), 0 };
        linha[2] = { false, QString(), QString(), QString(), 0 };
        const ArquivoAssinaturas arquivo(ArquivoAssinatura());
        arquivo.Gravar(chave, linha, arquivo.Ler(chave));
    }
};

// The annex fixture for tests that write rows of their own into tabelas: the shared test
// database keeps rows between tests, so each test starts and ends without any there.
class AnexosComTabelas : public AnexosFixture
{
protected:
    explicit AnexosComTabelas(std::initializer_list<const char*> tabelas)
        : m_tabelas(tabelas)
    {
    }

    void SetUp() override
    {
        AnexosFixture::SetUp();
        if (HasFatalFailure())
            return;
        Esvaziar(m_tabelas);
    }

    void TearDown() override
    {
        if (banco)
            Esvaziar(m_tabelas);
        AnexosFixture::TearDown();
    }

private:
    std::vector<const char*> m_tabelas;
};

} // namespace sicom::test
