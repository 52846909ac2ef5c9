#pragma once

// "Controle TCE" saving counters typed lower, their first month moved in the same save: each case
// typed into its counter's row and saved, then the box and the row as the database holds it, read
// by the test's own route (the embedded database, another attachment to a server).

#include "core/base/Dialogs.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UControleTce.h"

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace sicom::test {

struct CasoContadorTce
{
    int ano;
    const char* tipo; // TIPO_CONTROLE
    const char* valor; // typed into "Último Número"
    int mesInicio; // typed into "Mês de Início" in the same save
    const char* maior; // refused: the highest number the year's documents of the kind hold; none: saved
};

// The counter's row of the entity, year and kind: "CONTROLE/MES_INICIO".
inline const QString kSqlContadorGravado
    = QStringLiteral("SELECT TRIM(CONTROLE) || '/' || MES_INICIO FROM TCE_CONTROLE WHERE EMPRESA = ? AND "
                     "ANO = ? AND TIPO_CONTROLE = ?");

// janela shows the counters of entidade. consultar runs kSqlContadorGravado with its values and
// gives the one value read. A refused save leaves the row as it was and its typed values are given
// up before the next case; a saved one holds what was typed.
inline void ConferirContadoresSalvos(TFrmControleTce& janela, ScriptedDialogs& dialogos, int entidade,
    std::initializer_list<CasoContadorTce> casos,
    const std::function<QString(const QString& sql, const QVariantList& valores)>& consultar)
{
    for (const CasoContadorTce& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " de " + std::to_string(caso.ano) + " = " + caso.valor
            + " desde o mês " + std::to_string(caso.mesInicio));
        const QString tipo = QString::fromLatin1(caso.tipo);
        const QVariantList chave { entidade, caso.ano, tipo };
        const QString antes = consultar(kSqlContadorGravado, chave);
        SqlDataSet& lista = janela.CdsControle;
        int linha = -1;
        for (lista.First(); !lista.Eof(); lista.Next())
            if (lista.FieldByName(QStringLiteral("ANO")).AsInteger() == caso.ano
                && lista.FieldByName(QStringLiteral("TIPO_CONTROLE")).AsString().trimmed() == tipo) {
                linha = lista.RecNo() - 1;
                break;
            }
        ASSERT_GE(linha, 0) << "o contador não está na lista da janela";
        QAbstractItemModel* modelo = janela.DBGrid1->model();
        const auto celula = [&](const char* campo) {
            return modelo->index(linha, janela.DBGrid1->Model()->columnOfField(QLatin1String(campo)));
        };
        ASSERT_TRUE(modelo->setData(celula("CONTROLE"), QString::fromLatin1(caso.valor)));
        ASSERT_TRUE(modelo->setData(celula("MES_INICIO"), caso.mesInicio));
        dialogos.records.clear();
        janela.BtnSalvar->click();
        const QString gravado = consultar(kSqlContadorGravado, chave);
        if (caso.maior) {
            EXPECT_EQ(dialogos.Texts(),
                QStringList {
                    QStringLiteral("O \"Último Número\" do contador \"%1\" de %2 não pode ser menor que "
                                   "%3, o maior número já dado a um documento da entidade nesse ano.")
                        .arg(tipo)
                        .arg(caso.ano)
                        .arg(QLatin1String(caso.maior)) });
            EXPECT_EQ(gravado, antes);
            janela.CdsControle.CancelUpdates();
        } else {
            EXPECT_EQ(dialogos.Texts(), QStringList { QStringLiteral("Registro Gravado com Sucesso!!!") });
            EXPECT_EQ(gravado, QStringLiteral("%1/%2").arg(QLatin1String(caso.valor)).arg(caso.mesInicio));
        }
    }
}

} // namespace sicom::test
