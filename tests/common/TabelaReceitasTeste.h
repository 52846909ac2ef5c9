#pragma once

// The court's revenue table of a test: rows of (code, description, kind), the codes written
// with their "." separators or with the digits alone.

#include "core/data/ClientDataSet.h"

#include <QList>
#include <QStringList>

namespace sicom::test {

inline void GravarTabelaReceitasTce(const QString& caminho, const QList<QStringList>& linhas, bool comPontos)
{
    ClientDataSet tabela;
    tabela.AddField(QStringLiteral("CODIGO"), FieldType::String, 15);
    tabela.AddField(QStringLiteral("ESPECIFICACAO"), FieldType::String, 100);
    tabela.AddField(QStringLiteral("TIPO"), FieldType::String, 20);
    tabela.CreateDataSet();
    for (const QStringList& linha : linhas)
        tabela.AppendRecord({ comPontos ? linha[0] : QString(linha[0]).remove(u'.'), linha[1], linha[2] });
    tabela.SaveToFile(caminho);
}

} // namespace sicom::test
