#pragma once

// The demo municipality for a suite of report tests: built before the suite's first test and
// dropped after its last.

#include "common/BaseDemo.h"
#include "core/data/BaseDados.h"

#include <gtest/gtest.h>

namespace sicom::test {

class DemoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { base = new BaseDemo; }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }

    static inline BaseDemo* base = nullptr;

    // The rows of a query on the demo, each as its values.
    static QList<QVariantList> Linhas(const QString& sql, const QVariantList& parametros = {})
    {
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(sql, parametros);
        QList<QVariantList> linhas;
        for (aux.First(); !aux.Eof(); aux.Next()) {
            QVariantList linha;
            for (int i = 0; i < aux.FieldCount(); ++i)
                linha << aux.Fields(i).Value();
            linhas << linha;
        }
        aux.Close();
        return linhas;
    }
};

} // namespace sicom::test
