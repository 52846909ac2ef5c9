/*
 * Generates the demo database inside the object's temporary folder and opens it as SYSDBA for 2017
 * with a data module. That module replaces the global DM until destruction.
 */
#include "common/BaseDemo.h"

#include "common/TestDatabase.h"

namespace sicom::test {

BaseDemo::BaseDemo(int escala, bool defeituosa)
{
    DemoDatabaseOptions opcoes;
    opcoes.outputFolder = m_pasta.filePath(QStringLiteral("demo"));
    opcoes.iniPath = m_pasta.filePath(QStringLiteral("bin/GORV.INI"));
    opcoes.schemaPath = TestDatabase::SchemaPath();
    opcoes.scale = escala;
    opcoes.faulty = defeituosa;
    m_demo = DemoDatabase::Generate(opcoes);
    ConnectionSettings conexao;
    conexao.year = QStringLiteral("2017");
    conexao.database = m_demo.databasePath;
    conexao.user = QStringLiteral("SYSDBA");
    m_dm = std::make_unique<TDM>(conexao);
    // The previous DM is kept so that the destructor can put it back.
    m_anterior = DM;
    DM = m_dm.get();
}

void BaseDemo::RecuarTrava(const QDate& dia)
{
    m_dm->Conexao.ExecuteDirect(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?"), { dia });
}

BaseDemo::~BaseDemo()
{
    // DM is restored before this module's connection closes.
    DM = m_anterior;
    m_dm->Conexao.Close();
}

} // namespace sicom::test
